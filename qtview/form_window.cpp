#include "qtview/form_window.h"

#include "qtview/picture_box_widget.h"
#include "qtview/qt_mapping.h"
#include "qtview/window_functions.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

// The window's own life: showing and placing it, its zoom, and the sync of the model into its
// widgets. Building and applying the controls' widgets is in form_window_controls.cpp, the
// mouse in form_window_mouse.cpp, the menu bar in form_window_menus.cpp.

namespace velmora::qtview {

namespace {

using toolkit::ControlKind;

/// Space after the controls that reach beyond a form's design size (or when it has none), twips.
constexpr float ExtentMargin = 120.0f;

std::vector<FormWindow*>& Registry() {
    static std::vector<FormWindow*> windows;
    return windows;
}

/// Whether the control and every container around it are visible in the form.
bool ShownInForm(const toolkit::Control& c) {
    for (const toolkit::Control* at = &c; at != nullptr; at = at->Container()) {
        if (!at->Visible()) {
            return false;
        }
    }
    return true;
}

/// Grows `into` to hold `r`, as QRect's union does for boxes of no negative size, with a null box
/// adding nothing; inline, for the hundreds of boxes a frame of moving shapes unites.
void Unite(QRect& into, const QRect& r) {
    if (r.isNull()) {
        return;
    }
    if (into.isNull()) {
        into = r;
        return;
    }
    into.setCoords(std::min(into.left(), r.left()), std::min(into.top(), r.top()),
                   std::max(into.right(), r.right()), std::max(into.bottom(), r.bottom()));
}

} // namespace

FormWindow::FormWindow(toolkit::Form& form, QWidget* parent)
    : QMainWindow(parent), form_(form), canvas_(new FormCanvas(form, this)) {
    InstallFontSubstitutions();
    setCentralWidget(canvas_);
    canvas_->Resized = [this] { RefitZoom(); };
    // The background hears the pointer too: a form's own mouse handler runs there.
    canvas_->installEventFilter(this);
    canvas_->setMouseTracking(true);
    lastVisible_ = form_.Visible();
    Registry().push_back(this);
    Sync();
}

FormWindow::~FormWindow() {
    std::erase(Registry(), this);
    // The widgets go with the window; none of them may read the model from here on.
    for (ControlView& v : views_) {
        if (auto* box = qobject_cast<PictureBoxWidget*>(v.Widget.data())) {
            box->Detach();
        }
    }
}

std::vector<FormWindow*> FormWindow::OpenWindows() {
    return Registry();
}

void FormWindow::SyncAll() {
    std::vector<QPointer<FormWindow>> windows;
    for (FormWindow* w : Registry()) {
        windows.emplace_back(w);
    }
    for (const QPointer<FormWindow>& w : windows) {
        if (w) {
            w->Sync();
        }
    }
}

void FormWindow::Dispatch(const std::function<void()>& handler) {
    handler();
    SyncAll();
}

QSizeF FormWindow::DesignExtent() const {
    float right = 0;
    float bottom = 0;
    for (const toolkit::Control* c : form_.Children(nullptr)) {
        if (c->Kind() == ControlKind::Timer) {
            continue;
        }
        // A control that is not shown keeps a waiting measure waiting, and its face unloaded: it
        // counts at the box it has until it shows.
        const bool settled = !c->SizePending() || c->Visible();
        right = std::max(right, c->Left() + (settled ? c->Width() : c->StoredWidth()));
        bottom = std::max(bottom, c->Top() + (settled ? c->Height() : c->StoredHeight()));
    }
    // The margin goes around controls only where they reach beyond the design size.
    const auto fit = [](float design, float reach) {
        const double d = design > 0 ? design : 0.0;
        return reach > d ? reach + ExtentMargin : d;
    };
    return QSizeF(fit(form_.DesignWidth(), right), fit(form_.DesignHeight(), bottom));
}

QWidget* FormWindow::WidgetFor(const toolkit::Control& control) const {
    const auto it = index_.find(&control);
    return it == index_.end() ? nullptr : views_[it->second].Widget.data();
}

void FormWindow::ShowAsForm() {
    Sync();
    shownAsForm_ = true;
    shownState_ = form_.State();
    shownPlace_ = QRectF(form_.Left(), form_.Top(), form_.Width(), form_.Height());
    // Only the model going from visible to hidden hides the window again.
    lastVisible_ = form_.Visible();
    // A window that stands over another one goes with it: closing the other ends the program.
    setAttribute(Qt::WA_QuitOnClose, form_.PlacedOver() == nullptr);
    const FormWindow* over = PlacedOverWindow();
    if (over != nullptr && form_.State() == toolkit::WindowState::Normal) {
        PlaceOver(*over);
        showNormal();
        RefitZoom();
        return;
    }
    switch (form_.State()) {
    case toolkit::WindowState::Maximized:
        // Restored, the window takes its design size. Sized so before it maps, it is laid out
        // at its design zoom, not at the window system's default size of a few pixels (a
        // layout no one would see, with fonts of one pixel), until the maximised size comes.
        if (!isVisible()) {
            resize(WindowSize(DesignExtent()));
        }
        ShowMaximised();
        break;
    case toolkit::WindowState::Minimized:
        showMinimized();
        break;
    case toolkit::WindowState::Normal: {
        // The form's width and height are its client area (the toolkit starts them at the
        // design size).
        QSizeF client(form_.Width(), form_.Height());
        if (client.width() <= 0 || client.height() <= 0) {
            client = DesignExtent();
        }
        const QSize size = WindowSize(client);
        move(qRound(form_.Left() / TwipsPerPixel), qRound(form_.Top() / TwipsPerPixel));
        if (form_.BorderStyle() == toolkit::FormBorderStyle::FixedSingle) {
            setFixedSize(size);
        } else {
            resize(size);
        }
        showNormal();
        break;
    }
    }
    RefitZoom();
}

QSize FormWindow::WindowSize(const QSizeF& client) const {
    // The menu bar comes on top of the client area.
    const int bar = menuWidget() != nullptr ? menuWidget()->sizeHint().height() : 0;
    return {std::max(1, qRound(client.width() / TwipsPerPixel)),
            std::max(1, qRound(client.height() / TwipsPerPixel)) + bar};
}

void FormWindow::ComeForward() {
    if (!shownAsForm_ || !form_.Visible()) {
        return;
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    if (form_.State() == toolkit::WindowState::Maximized) {
        ShowMaximised();
    } else {
        showNormal();
    }
    raise();
    activateWindow();
}

void FormWindow::ShowMaximised() {
    const std::optional<unsigned> functions = WindowFunctionsFor(form_);
    if (!functions || (*functions & ResizeWindow) != 0) {
        showMaximized();
        return;
    }
    // A window manager that may not resize a window does not maximise it either: the window
    // takes the screen's available area itself (it has no frame of the manager's).
    setGeometry(screen()->availableGeometry());
    showNormal();
}

const FormWindow* FormWindow::PlacedOverWindow() const {
    const toolkit::Form* over = form_.PlacedOver();
    if (over == nullptr) {
        return nullptr;
    }
    for (const FormWindow* w : Registry()) {
        if (&w->Model() == over && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

void FormWindow::PlaceOver(const FormWindow& over) {
    // The form's twips are the other window's client twips, at its zoom, for the whole window.
    QRect inOver = ToPixels(form_.Left(), form_.Top(), form_.Width(), form_.Height(), over.Zoom());
    if (form_.PlacedBeside()) {
        // The room right of the other's design, centred in it when it holds the whole window.
        const int designRight = ToPixels(over.DesignExtent().width(), 0, 0, 0, over.Zoom()).left();
        // The canvas holds the design; the window around it may be wider.
        const int canvasLeft = over.Canvas()->mapTo(&over, QPoint(0, 0)).x();
        const int room = over.width() - canvasLeft - designRight;
        if (room >= inOver.width()) {
            inOver.moveLeft(designRight + (room - inOver.width()) / 2);
        }
    }
    const QRect outer = inOver.translated(over.Canvas()->mapToGlobal(QPoint(0, 0)));
    // The title bar and the border, once the window manager has framed the window (none before).
    placedFrame_ = frameGeometry().size() - geometry().size();
    const QSize client(std::max(1, outer.width() - placedFrame_.width()),
                       std::max(1, outer.height() - placedFrame_.height()));
    if (form_.BorderStyle() == toolkit::FormBorderStyle::FixedSingle) {
        setFixedSize(client);
    } else {
        resize(client);
    }
    move(outer.topLeft());
}

void FormWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The native window may be new, and it has just been given the toolkit's own hints.
    ApplyWindowFunctions(true);
    RefitZoom();
}

void FormWindow::ApplyWindowFunctions(bool again) {
    const std::optional<unsigned> wanted = WindowFunctionsFor(form_);
    if (wanted == functions_ && !again) {
        return;
    }
    if (wanted) {
        RequestWindowFunctions(*this, *wanted);
    } else if (functions_) {
        // Back to a window that offers everything.
        RequestWindowFunctions(*this, MoveWindow | ResizeWindow | MinimiseWindow | MaximiseWindow |
                                          CloseWindow);
    }
    functions_ = wanted;
}

void FormWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // Framing a window moves its client area: a window placed over another then fits its whole
    // frame, title bar included, into its place.
    if (const FormWindow* over = PlacedOverWindow();
        over != nullptr && shownAsForm_ && form_.State() == toolkit::WindowState::Normal &&
        frameGeometry().size() - geometry().size() != placedFrame_) {
        PlaceOver(*over);
    }
}

void FormWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (!event->isAccepted() || !form_.Loaded()) {
        return;
    }
    // The user closed the window through the window system: the form decides (it may keep
    // the window, or end the program); otherwise it unloads, as when its code unloads it.
    bool closes = true;
    Dispatch([this, &closes] { closes = form_.RequestClose(); });
    event->setAccepted(closes);
}

void FormWindow::RefitZoom() {
    const QSizeF extent = DesignExtent();
    const QSize client = canvas_->size();
    double z = 1.0;
    if (const FormWindow* over = PlacedOverWindow()) {
        z = over->Zoom();
    } else if (extent.width() > 0 && extent.height() > 0 && client.width() > 0 &&
               client.height() > 0) {
        z = std::min(client.width() * TwipsPerPixel / extent.width(),
                     client.height() * TwipsPerPixel / extent.height());
    }
    if (z == zoom_) {
        return;
    }
    zoom_ = z;
    relayout_ = true;
    Sync();
}

void FormWindow::Sync() {
    if (syncing_) {
        resync_ = true;
        return;
    }
    syncing_ = true;
    do {
        resync_ = false;
        SyncOnce();
    } while (resync_);
    syncing_ = false;
}

void FormWindow::SyncOnce() {
    if (form_.StructureRevision() != seenStructure_) {
        seenStructure_ = form_.StructureRevision();
        RebuildStructure();
    }
    if (form_.Revision() != seenForm_) {
        seenForm_ = form_.Revision();
        ApplyForm();
    }
    if (relayout_) {
        relayout_ = false;
        canvas_->SetZoom(zoom_);
        dirtyLayers_.insert(canvas_);
        for (ControlView& v : views_) {
            v.Seen = 0;
        }
    }
    for (ControlView& v : views_) {
        // A size waiting for its measure is taken once the control shows (its revision then
        // moves); a control that is not shown keeps it waiting and its face unloaded.
        if (v.Model->SizePending() && ShownInForm(*v.Model)) {
            v.Model->SettleSize();
        }
        const std::uint64_t revision = v.Model->Revision();
        if (revision != v.Seen) {
            v.Seen = revision;
            if (v.Kind == toolkit::ControlKind::Shape) {
                MarkShape(v);
            } else {
                Apply(v);
            }
        }
    }
    SyncMenus();
    for (QWidget* w : std::as_const(dirtyLayers_)) {
        w->update();
    }
    // One rectangle per container: a region of one rectangle paints in one pass.
    for (const DirtyShapes& d : dirtyShapeRects_) {
        if (!dirtyLayers_.contains(d.Widget)) {
            d.Widget->update(d.Box);
        }
    }
    dirtyLayers_.clear();
    dirtyShapeRects_.clear();
    lastMarked_ = SIZE_MAX;
}

void FormWindow::MarkShape(ControlView& v) {
    const toolkit::Control& c = *v.Model;
    if (lastMarked_ == SIZE_MAX || lastMarkedIn_ != c.Container()) {
        QWidget* container = ContainerWidget(c.Container());
        const auto same = [&](const DirtyShapes& d) { return d.Widget == container; };
        const auto it = std::find_if(dirtyShapeRects_.begin(), dirtyShapeRects_.end(), same);
        lastMarked_ = static_cast<std::size_t>(it - dirtyShapeRects_.begin());
        if (it == dirtyShapeRects_.end()) {
            dirtyShapeRects_.push_back({container, QRect()});
        }
        lastMarkedIn_ = c.Container();
    }
    // Antialiased edges and the sprites' placement to an eighth of a pixel stay within a margin
    // of two pixels around the box.
    constexpr int Margin = 2;
    // ToPixels gives no negative size, so the box needs no normalising.
    const QRect now = c.Visible() ? ToPixels(c.Left(), c.Top(), c.Width(), c.Height(), zoom_)
                                        .adjusted(-Margin, -Margin, Margin, Margin)
                                  : QRect();
    QRect& dirty = dirtyShapeRects_[lastMarked_].Box;
    Unite(dirty, v.Painted);
    Unite(dirty, now);
    v.Painted = now;
}

QWidget* FormWindow::ContainerWidget(const toolkit::Control* container) const {
    if (container == nullptr) {
        return canvas_;
    }
    const auto it = index_.find(container);
    return it == index_.end() ? canvas_ : views_[it->second].Widget.data();
}

toolkit::Control* FormWindow::ControlOf(const QObject* widget) const {
    return byWidget_.value(widget, nullptr);
}

void FormWindow::ApplyForm() {
    setWindowTitle(ToQString(form_.Caption()));
    SetPointer(*canvas_, form_.Pointer());
    dirtyLayers_.insert(canvas_);
    bool flagsChanged = false;
    if (form_.HasTitleBar() != titleBar_ || form_.HasControlBox() != controlBox_ ||
        form_.MaxButton() != maxButton_ || form_.MinButton() != minButton_) {
        titleBar_ = form_.HasTitleBar();
        controlBox_ = form_.HasControlBox();
        maxButton_ = form_.MaxButton();
        minButton_ = form_.MinButton();
        const bool shown = isVisible();
        // A tool window stays in front of the window that owns it.
        Qt::WindowFlags flags = form_.StaysInFront() ? Qt::Tool : Qt::Window;
        // Window managers draw their own buttons on any title bar they draw (some ignore a
        // request for a title bar without them), so a window without control box gets no
        // frame from the manager at all; its caption still names it in the task bar.
        if (!titleBar_ || !controlBox_) {
            flags |= Qt::FramelessWindowHint;
        } else if (!maxButton_ || !minButton_) {
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                     Qt::WindowCloseButtonHint;
            if (maxButton_) {
                flags |= Qt::WindowMaximizeButtonHint;
            }
            if (minButton_) {
                flags |= Qt::WindowMinimizeButtonHint;
            }
        }
        setWindowFlags(flags);
        // New flags rewrite the window manager's hints.
        flagsChanged = true;
        if (shown) {
            show();
        }
    }
    ApplyWindowFunctions(flagsChanged);
    if (lastVisible_ && !form_.Visible()) {
        hide();
    }
    lastVisible_ = form_.Visible();
    if (!shownAsForm_ || !isVisible()) {
        return;
    }
    const QRectF place(form_.Left(), form_.Top(), form_.Width(), form_.Height());
    if (form_.State() != shownState_ ||
        (form_.State() == toolkit::WindowState::Normal && place != shownPlace_)) {
        ShowAsForm();
    }
}

} // namespace velmora::qtview
