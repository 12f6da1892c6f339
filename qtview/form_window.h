#pragma once
#include "qtview/control_widgets.h"
#include "toolkit/form.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QSet>

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

class QAction;
class QMenu;
class QMouseEvent;

namespace velmora::qtview {

class ShapeLayer;

/// A top-level window that shows one form: its client area is a canvas, each control a Qt
/// widget placed at its twips geometry times one zoom inside its container, its menu bar a
/// QMenuBar. Events go back to the model, and after each one every open window syncs with
/// the model: only the controls whose revision moved are touched. The form must outlive the
/// window; the window never changes the model except through the handlers it dispatches.
class FormWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit FormWindow(toolkit::Form& form, QWidget* parent = nullptr);
    ~FormWindow() override;

    toolkit::Form& Model() const { return form_; }

    /// Shows the window as the form's state asks: maximised, minimised, or normal at the
    /// form's place with a client area of the form's size (twips / 15; the design extent when
    /// the form has no size). A form placed over another form's shown window takes its place
    /// and its whole window's size in that window's client twips, at that window's zoom, which
    /// its controls use too. A fixed border keeps the size.
    void ShowAsForm();
    /// Brings a shown window to the front at the user's request (a later copy of the program
    /// asked): restored if the window system minimised it, shown maximised or normal as its
    /// form's state says, raised and activated. A window whose form is hidden stays hidden.
    void ComeForward();
    /// Brings the widgets up to date with the model: rebuilds what the form's structure
    /// changed, then updates the window and each control whose revision moved.
    void Sync();
    /// Syncs every open window; what runs after every event handed to the model.
    static void SyncAll();
    /// Runs a model handler as an event of the window system, then syncs every open window.
    static void Dispatch(const std::function<void()>& handler);
    static std::vector<FormWindow*> OpenWindows();

    /// Pixels per 15 twips: one zoom for the whole window, fitting the designed layout into
    /// the client area; refitted on show and on resize.
    double Zoom() const { return zoom_; }
    /// The designed client size in twips: the larger of the form's design size and the bounding
    /// box of its top-level controls (timers aside, hidden ones included), so controls that a
    /// load step places beyond the design size still fit; where the box reaches beyond the
    /// design size (or the form has none) a margin goes after it.
    QSizeF DesignExtent() const;

    FormCanvas* Canvas() const { return canvas_; }
    /// The widget that shows a control; null for shapes, timers and unknown controls.
    QWidget* WidgetFor(const toolkit::Control& control) const;
    /// The action of a menu entry (for an entry with children, its submenu's action).
    QAction* ActionFor(const toolkit::MenuItem& item) const;
    /// The submenu of an entry with children; null for a command.
    QMenu* MenuFor(const toolkit::MenuItem& item) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    struct ControlView {
        toolkit::Control* Model = nullptr;
        toolkit::ControlKind Kind = toolkit::ControlKind::Label;
        const toolkit::Control* Container = nullptr;
        QPointer<QWidget> Widget;
        std::uint64_t Seen = 0;
        QRect Painted; ///< a shape's box as last marked for repaint, in its container's pixels
    };
    struct MenuView {
        toolkit::MenuItem* Item = nullptr;
        QPointer<QAction> Action;
        QPointer<QMenu> Menu;
        std::uint64_t Seen = 0;
        std::size_t Children = 0;
    };
    using ViewsByModel = std::unordered_map<const toolkit::Control*, ControlView>;
    struct MouseStamp {
        int Type = 0;
        quint64 Time = 0;
        QPointF Global;
        bool operator==(const MouseStamp&) const = default;
    };
    /// What a mouse handler hears: buttons, shift keys, and the point in the form's twips.
    struct MouseArgs {
        int Button = 0;
        int Shift = 0;
        float X = 0;
        float Y = 0;
    };

    void SyncOnce();
    /// Matches the widgets to the form's controls after its structure changed: keeps the
    /// widget of each control that is still there, creates the new ones, discards the rest,
    /// and restacks every container.
    void RebuildStructure();
    /// Moves the views out of the window, leaving it with none.
    ViewsByModel TakeViews();
    /// Appends the view of a control: its old one, if `old` holds a fitting one, else a new
    /// widget.
    void AddView(toolkit::Control& control, ViewsByModel& old);
    /// Hides and deletes (later) the widgets of controls that are gone.
    void DiscardViews(ViewsByModel& old);
    /// Gives each container's layer its shapes and raises its widgets back to front.
    void RestackContainers();
    void ApplyForm();
    /// Marks for repaint where a changed shape was and where it is now, so that a tick repaints
    /// one rectangle around what moved instead of its whole container.
    void MarkShape(ControlView& view);
    /// Applies a control's properties to its widget: what every kind has, then its own.
    void Apply(const ControlView& view);
    void ApplyKind(toolkit::ControlKind kind, const toolkit::Control& control, QWidget& widget);
    /// Shows the window over the screen's available area: maximised by the window manager,
    /// or placed there when the manager may not resize it.
    void ShowMaximised();
    /// The window's size for a client area of `client` twips at zoom 1, the menu bar added.
    QSize WindowSize(const QSizeF& client) const;
    void RefitZoom();
    /// Asks the window manager for the functions the form's window offers, when they changed
    /// since the last request, or `again` after the native window got new hints.
    void ApplyWindowFunctions(bool again);
    /// The shown window of the form this one's form is placed over, or null.
    const FormWindow* PlacedOverWindow() const;
    /// Places and sizes the window in the other window's twips at its zoom.
    void PlaceOver(const FormWindow& over);
    QWidget* CreateWidget(toolkit::Control& control, QWidget* parent);
    /// A multi-line box is an editor whose typing goes back to the model; a one-line box only
    /// shows its value.
    QWidget* CreateTextBox(const toolkit::TextBox& model, QWidget* parent);
    QWidget* ContainerWidget(const toolkit::Control* container) const;
    toolkit::Control* ControlOf(const QObject* widget) const;
    void RebuildMenus();
    void BuildMenu(QMenu& menu, toolkit::MenuItem& item);
    QAction* AddCommand(QWidget& owner, toolkit::MenuItem& item);
    void ApplyMenu(const MenuView& view);
    void SyncMenus();
    static MouseStamp StampOf(const QMouseEvent& event);
    MouseArgs ArgsOf(const QMouseEvent& event, Qt::MouseButtons buttons) const;
    /// Runs a model's mouse handler, when it has one, as an event of the window system.
    static void Send(const toolkit::MouseHandler& handler, MouseArgs args);
    bool DispatchMouse(QObject* watched, QEvent* event);
    void OnControlPress(toolkit::Control& control, QWidget& widget, const QMouseEvent& event);
    /// MouseUp, then a click where the kind clicks on release and the press was inside.
    void OnControlRelease(toolkit::Control& control, QWidget& widget, const QMouseEvent& event);
    void OnControlMove(toolkit::Control& control, const QMouseEvent& event);
    /// Mouse moves over the client area where no control's widget lies go to the form.
    bool DispatchBackgroundMouse(QEvent* event);
    void OnScrollBarMoved(QObject* bar, int value);

    toolkit::Form& form_;
    FormCanvas* canvas_;
    double zoom_ = 1.0;
    std::vector<ControlView> views_; ///< in the form's creation order
    std::unordered_map<const toolkit::Control*, std::size_t> index_;
    QHash<const QObject*, toolkit::Control*> byWidget_;
    QHash<QWidget*, std::vector<QWidget*>> widgetOrder_; ///< per container, back to front
    QSet<QWidget*> dirtyLayers_;                         ///< containers repainted whole
    /// The box of the shapes that changed, per container widget: a window has a few containers,
    /// and a tick marks hundreds of shapes, most of them in the container the last one was in.
    struct DirtyShapes {
        QWidget* Widget = nullptr;
        QRect Box;
    };
    std::vector<DirtyShapes> dirtyShapeRects_;
    /// The container of the shape MarkShape marked last, and its entry (none after a sync).
    const toolkit::Control* lastMarkedIn_ = nullptr;
    std::size_t lastMarked_ = SIZE_MAX;
    std::vector<MenuView> menus_;
    std::size_t seenTopMenus_ = 0;
    std::uint64_t seenStructure_ = 0;
    std::uint64_t seenForm_ = 0;
    bool syncing_ = false;
    bool resync_ = false;
    bool relayout_ = false;
    bool lastVisible_ = false;
    bool titleBar_ = true;
    bool controlBox_ = true;
    std::optional<unsigned> functions_; ///< last asked of the window manager; none: its own
    bool maxButton_ = true;
    bool minButton_ = true;
    QSize placedFrame_;
    toolkit::WindowState shownState_ = toolkit::WindowState::Normal;
    QRectF shownPlace_;
    bool shownAsForm_ = false;
    MouseStamp lastMouse_;
    QPointer<QWidget> pressed_;
};

} // namespace velmora::qtview
