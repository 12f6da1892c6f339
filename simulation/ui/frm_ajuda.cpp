#include "simulation/ui/frm_ajuda.h"

#include "simulation/ui/help_text.h"
#include "toolkit/colour.h"

namespace velmora::simulation {

frmAjuda::frmAjuda(toolkit::Services& services, const SharedKinetics& kinetics,
                   const toolkit::Form& mainWindow)
    : Form(services, "frmAjuda"), txtAjuda(Add<toolkit::TextBox>("txtAjuda")), k_(kinetics) {
    SetCaption("Ajuda");
    SetBorderStyle(toolkit::FormBorderStyle::FixedSingle);
    SetMaxButton(false);
    SetMinButton(false);
    SetPlacedOver(&mainWindow);
    txtAjuda.SetMultiLine(true);
    txtAjuda.SetScrollBars(toolkit::ScrollBarsKind::Vertical);
    txtAjuda.SetFontName("Arial");
    txtAjuda.SetVisible(false);
    Load = [this] { Form_Load(); };
}

void frmAjuda::Form_Load() {
    const float f = k_.ScaleFactor;
    // Twips of the main window's client area, for the whole window: the text box leaves room
    // for the title bar and the border.
    Move(10250 * f, 460 * f, 5100 * f, 10580 * f);
    txtAjuda.SetBackColor(toolkit::Rgb(250, 235, 255));
    txtAjuda.SetLeft(0);
    txtAjuda.SetTop(0);
    // Read back from the window, as it stores them.
    txtAjuda.SetHeight(Height() - 550 * f);
    txtAjuda.SetWidth(Width() - 100 * f);
    txtAjuda.SetFontSize(10 * f);
    txtAjuda.SetText(HelpText());
    txtAjuda.SetVisible(true);
}

} // namespace velmora::simulation
