#pragma once
#include "simulation/state/shared_kinetics.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/services.h"

namespace velmora::simulation {

/// The help window: one editable multi-line text box with the help text, standing as a tall
/// column over the right-hand panels of the main window. It is not modal and is independent of
/// the simulation; edits are lost when it closes, since every load writes the text anew.
class frmAjuda : public toolkit::Form {
  public:
    /// `kinetics` gives the display scale; the window stands over `mainWindow`'s window, at its
    /// zoom. Both must outlive this form.
    frmAjuda(toolkit::Services& services, const SharedKinetics& kinetics,
             const toolkit::Form& mainWindow);

    toolkit::TextBox& txtAjuda;

    /// Places the window and its text box for the display scale (always multiplied by
    /// ScaleFactor, whether or not the layout is scaled) and writes the help text.
    void Form_Load();

  private:
    const SharedKinetics& k_;
};

} // namespace velmora::simulation
