#include "qtview/form_window.h"

#include "qtview/picture_box_widget.h"
#include "qtview/qt_mapping.h"
#include "qtview/window_functions.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace velmora::qtview {

namespace {

using toolkit::ControlKind;

/// Space after the controls that reach beyond a form's design size (or when it has none), twips.
constexpr float ExtentMargin = 120.0f;

std::vector<FormWindow*>& Registry() {
    static std::vector<FormWindow*> windows;
    return windows;
}

int ButtonCode(Qt::MouseButtons b) {
    int code = 0;
    if (b & Qt::LeftButton) {
        code |= 1;
    }
    if (b & Qt::RightButton) {
        code |= 2;
    }
    if (b & Qt::MiddleButton) {
        code |= 4;
    }
    return code;
}

int ShiftCode(Qt::KeyboardModifiers m) {
    int code = 0;
    if (m & Qt::ShiftModifier) {
        code |= 1;
    }
    if (m & Qt::ControlModifier) {
        code |= 2;
    }
    if (m & Qt::AltModifier) {
        code |= 4;
    }
    return code;
}

Qt::Alignment LabelAlignment(toolkit::Alignment a) {
    switch (a) {
    case toolkit::Alignment::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case toolkit::Alignment::Center:
        return Qt::AlignHCenter | Qt::AlignTop;
    case toolkit::Alignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

Qt::Alignment TextBoxAlignment(toolkit::Alignment a) {
    switch (a) {
    case toolkit::Alignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case toolkit::Alignment::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case toolkit::Alignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

/// Paints a widget's back in one colour and its text in another; disabled text keeps the
/// style's greyed colour.
void SetColours(QWidget& w, QPalette::ColorRole back, QPalette::ColorRole text,
                toolkit::Colour backColour, toolkit::Colour textColour) {
    QPalette pal = w.palette();
    pal.setColor(back, ToQColor(backColour));
    pal.setColor(QPalette::Active, text, ToQColor(textColour));
    pal.setColor(QPalette::Inactive, text, ToQColor(textColour));
    w.setPalette(pal);
}

void SetPointer(QWidget& w, toolkit::MousePointer p) {
    if (const auto shape = CursorFor(p)) {
        w.setCursor(*shape);
    } else {
        w.unsetCursor();
    }
}

QKeySequence ShortcutFor(toolkit::Shortcut s) {
    if (s.CtrlKey == 0) {
        return {};
    }
    return QKeySequence(QStringLiteral("Ctrl+") + QChar::fromLatin1(s.CtrlKey));
}

/// A multi-line box's text: CR LF between lines in the model, line feeds in the widget.
QString ToWidgetLines(const std::string& text) {
    QString lines = ToQString(text);
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

std::string ToModelLines(QString lines) {
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return lines.toStdString();
}

/// A multi-line box: its text (left alone while it is what the widget holds, so the cursor
/// stays where the user put it), its colours and its scroll bars. Lines wrap at the box's edge
/// unless it has a horizontal scroll bar.
void ApplyMultiLine(QPlainTextEdit& text, const toolkit::TextBox& model) {
    const QString lines = ToWidgetLines(model.Text());
    if (text.toPlainText() != lines) {
        text.setPlainText(lines);
    }
    SetColours(text, QPalette::Base, QPalette::Text, model.BackColor(), model.ForeColor());
    using toolkit::ScrollBarsKind;
    const ScrollBarsKind bars = model.ScrollBars();
    const bool vertical = bars == ScrollBarsKind::Vertical || bars == ScrollBarsKind::Both;
    const bool horizontal = bars == ScrollBarsKind::Horizontal || bars == ScrollBarsKind::Both;
    text.setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    text.setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    text.setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

bool IsContainer(ControlKind k) {
    return k == ControlKind::Frame || k == ControlKind::PictureBox;
}

/// Kinds whose Qt widget handles the mouse itself (pressing, scrolling, selecting); the model
/// still hears about the event where it has handlers.
bool HandlesMouseItself(ControlKind k) {
    return k == ControlKind::Button || k == ControlKind::ScrollBar || k == ControlKind::TextBox;
}

/// Kinds that get a click from a press and release inside them (buttons click by themselves).
bool ClicksOnRelease(ControlKind k) {
    return k == ControlKind::Label || k == ControlKind::PictureBox || k == ControlKind::Frame;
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
        right = std::max(right, c->Left() + c->Width());
        bottom = std::max(bottom, c->Top() + c->Height());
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

QAction* FormWindow::ActionFor(const toolkit::MenuItem& item) const {
    for (const MenuView& m : menus_) {
        if (m.Item == &item) {
            return m.Action.data();
        }
    }
    return nullptr;
}

QMenu* FormWindow::MenuFor(const toolkit::MenuItem& item) const {
    for (const MenuView& m : menus_) {
        if (m.Item == &item) {
            return m.Menu.data();
        }
    }
    return nullptr;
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
        ShowMaximised();
        break;
    case toolkit::WindowState::Minimized:
        showMinimized();
        break;
    case toolkit::WindowState::Normal: {
        // The form's width and height are its client area (the toolkit starts them at the
        // design size); the menu bar comes on top.
        QSizeF client(form_.Width(), form_.Height());
        if (client.width() <= 0 || client.height() <= 0) {
            client = DesignExtent();
        }
        const int bar = menuWidget() != nullptr ? menuWidget()->sizeHint().height() : 0;
        const QSize size(std::max(1, qRound(client.width() / TwipsPerPixel)),
                         std::max(1, qRound(client.height() / TwipsPerPixel)) + bar);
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
    const QRect outer =
        ToPixels(form_.Left(), form_.Top(), form_.Width(), form_.Height(), over.Zoom())
            .translated(over.Canvas()->mapToGlobal(QPoint(0, 0)));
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
        const std::uint64_t revision = v.Model->Revision();
        if (revision != v.Seen) {
            v.Seen = revision;
            Apply(v);
        }
    }
    SyncMenus();
    for (QWidget* w : std::as_const(dirtyLayers_)) {
        w->update();
    }
    dirtyLayers_.clear();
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

QWidget* FormWindow::CreateWidget(toolkit::Control& control, QWidget* parent) {
    QWidget* w = nullptr;
    switch (control.Kind()) {
    case ControlKind::Label:
        w = new LabelWidget(parent);
        break;
    case ControlKind::TextBox: {
        if (static_cast<const toolkit::TextBox&>(control).MultiLine()) {
            // A text to read and edit: what the user types goes back to the model.
            auto* text = new QPlainTextEdit(parent);
            connect(text, &QPlainTextEdit::textChanged, this, [this, text] {
                auto* model = static_cast<toolkit::TextBox*>(ControlOf(text));
                if (syncing_ || model == nullptr) {
                    return;
                }
                std::string typed = ToModelLines(text->toPlainText());
                Dispatch([model, &typed] { model->SetText(typed); });
            });
            w = text;
            break;
        }
        auto* edit = new QLineEdit(parent);
        edit->setReadOnly(true);
        // Text boxes only show values: none takes the focus and stands out highlighted.
        edit->setFocusPolicy(Qt::NoFocus);
        w = edit;
        break;
    }
    case ControlKind::Button: {
        auto* button = new QPushButton(parent);
        connect(button, &QPushButton::clicked, this, [this, button] {
            if (toolkit::Control* c = ControlOf(button); c != nullptr && c->Click) {
                Dispatch([c] { c->Click(); });
            }
        });
        w = button;
        break;
    }
    case ControlKind::Frame:
        w = new FrameWidget(parent);
        break;
    case ControlKind::ScrollBar: {
        auto* bar = new QScrollBar(Qt::Vertical, parent);
        // A drag moves the value once, when the thumb is let go; arrows and the track at once.
        bar->setTracking(false);
        connect(bar, &QScrollBar::valueChanged, this,
                [this, bar](int value) { OnScrollBarMoved(bar, value); });
        w = bar;
        break;
    }
    case ControlKind::PictureBox:
        w = new PictureBoxWidget(static_cast<toolkit::PictureBox&>(control), parent);
        break;
    case ControlKind::Shape:
    case ControlKind::Timer:
        return nullptr;
    }
    w->installEventFilter(this);
    w->setMouseTracking(true);
    return w;
}

void FormWindow::RebuildStructure() {
    std::unordered_map<const toolkit::Control*, ControlView> old;
    for (ControlView& v : views_) {
        old.emplace(v.Model, std::move(v));
    }
    views_.clear();
    index_.clear();
    byWidget_.clear();
    // A container comes before its children in creation order, so its widget exists first.
    for (toolkit::Control* c : form_.AllControls()) {
        ControlView v;
        const auto it = old.find(c);
        // An address can come back for a new control after an unload: a view is kept only for
        // the same kind in the same container, and is reapplied in full either way.
        if (it != old.end() && it->second.Kind == c->Kind() &&
            it->second.Container == c->Container()) {
            v = std::move(it->second);
            old.erase(it);
            QWidget* parent = ContainerWidget(c->Container());
            if (v.Widget && v.Widget->parentWidget() != parent) {
                v.Widget->setParent(parent);
            }
        } else {
            v.Model = c;
            v.Kind = c->Kind();
            v.Container = c->Container();
            v.Widget = CreateWidget(*c, ContainerWidget(c->Container()));
        }
        v.Model = c;
        v.Seen = 0;
        index_[c] = views_.size();
        if (v.Widget) {
            byWidget_.insert(v.Widget.data(), c);
        }
        views_.push_back(std::move(v));
    }
    for (auto& [control, v] : old) {
        if (!v.Widget) {
            continue;
        }
        if (auto* box = qobject_cast<PictureBoxWidget*>(v.Widget.data())) {
            box->Detach();
        }
        if (auto* layer = dynamic_cast<ShapeLayer*>(v.Widget.data())) {
            layer->SetShapes({});
        }
        v.Widget->removeEventFilter(this);
        v.Widget->hide();
        v.Widget->deleteLater();
    }

    // Stacking: shapes go to their container's layer, widgets are raised back to front.
    std::vector<const toolkit::Control*> containers{nullptr};
    for (const ControlView& v : views_) {
        if (IsContainer(v.Kind)) {
            containers.push_back(v.Model);
        }
    }
    QHash<QWidget*, std::vector<QWidget*>> order;
    for (const toolkit::Control* container : containers) {
        QWidget* host = ContainerWidget(container);
        std::vector<const toolkit::Shape*> shapes;
        std::vector<QWidget*> widgets;
        for (toolkit::Control* child : form_.Children(container)) {
            if (child->Kind() == ControlKind::Shape) {
                shapes.push_back(static_cast<const toolkit::Shape*>(child));
            } else if (QWidget* w = WidgetFor(*child)) {
                widgets.push_back(w);
            }
        }
        if (auto* layer = dynamic_cast<ShapeLayer*>(host)) {
            layer->SetShapes(std::move(shapes));
            layer->SetZoom(zoom_);
            dirtyLayers_.insert(host);
        }
        if (widgetOrder_.value(host) != widgets) {
            for (QWidget* w : widgets) {
                w->raise();
            }
        }
        order.insert(host, std::move(widgets));
    }
    widgetOrder_ = std::move(order);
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
        Qt::WindowFlags flags = Qt::Window;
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

void FormWindow::Apply(const ControlView& v) {
    toolkit::Control& c = *v.Model;
    if (v.Kind == ControlKind::Shape) {
        dirtyLayers_.insert(ContainerWidget(c.Container()));
        return;
    }
    if (!v.Widget) {
        return;
    }
    QWidget& w = *v.Widget;
    w.setGeometry(ToPixels(c.Left(), c.Top(), c.Width(), c.Height(), zoom_));
    w.setEnabled(c.Enabled());
    SetPointer(w, c.Pointer());
    if (v.Kind != ControlKind::ScrollBar && v.Kind != ControlKind::PictureBox) {
        w.setFont(ToQFont(c.Font(), zoom_));
    }
    const QString caption = ToQString(c.Caption());
    switch (v.Kind) {
    case ControlKind::Label: {
        auto& label = static_cast<LabelWidget&>(w);
        const auto& model = static_cast<const toolkit::Label&>(c);
        if (label.text() != caption) {
            label.setText(caption);
        }
        label.SetGlyphSquares(IsGlyphFont(c.Font().Name));
        label.setAlignment(LabelAlignment(model.TextAlign()));
        label.setWordWrap(!model.AutoSize());
        label.setAutoFillBackground(model.BackStyle() == 1);
        SetColours(label, QPalette::Window, QPalette::WindowText, c.BackColor(), c.ForeColor());
        label.setFrameStyle(c.BorderStyle() == 1 ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
        label.setLineWidth(1);
        break;
    }
    case ControlKind::TextBox: {
        const auto& model = static_cast<const toolkit::TextBox&>(c);
        if (auto* text = qobject_cast<QPlainTextEdit*>(&w)) {
            ApplyMultiLine(*text, model);
            break;
        }
        auto& edit = static_cast<QLineEdit&>(w);
        if (edit.text() != caption) {
            edit.setText(caption);
        }
        edit.setAlignment(TextBoxAlignment(model.TextAlign()));
        SetColours(edit, QPalette::Base, QPalette::Text, c.BackColor(), c.ForeColor());
        break;
    }
    case ControlKind::Button:
        static_cast<QPushButton&>(w).setText(caption);
        break;
    case ControlKind::Frame: {
        auto& frame = static_cast<FrameWidget&>(w);
        frame.setTitle(caption);
        frame.setAutoFillBackground(true);
        SetColours(frame, QPalette::Window, QPalette::WindowText, c.BackColor(), c.ForeColor());
        frame.SetZoom(zoom_);
        dirtyLayers_.insert(&frame);
        break;
    }
    case ControlKind::ScrollBar: {
        auto& bar = static_cast<QScrollBar&>(w);
        const auto& model = static_cast<const toolkit::ScrollBar&>(c);
        const QSignalBlocker blocker(bar);
        // Min sits at the top even when it exceeds Max: the bar then runs upside down.
        bar.setRange(std::min(model.Min(), model.Max()), std::max(model.Min(), model.Max()));
        bar.setInvertedAppearance(model.Min() > model.Max());
        bar.setSingleStep(model.SmallChange());
        bar.setPageStep(model.LargeChange());
        bar.setValue(model.Value());
        break;
    }
    case ControlKind::PictureBox: {
        auto& box = static_cast<PictureBoxWidget&>(w);
        box.SetZoom(zoom_);
        dirtyLayers_.insert(&box);
        break;
    }
    case ControlKind::Shape:
    case ControlKind::Timer:
        break;
    }
    w.setVisible(c.Visible());
}

void FormWindow::OnScrollBarMoved(QObject* bar, int value) {
    if (syncing_) {
        return;
    }
    auto* model = static_cast<toolkit::ScrollBar*>(ControlOf(bar));
    if (model == nullptr) {
        return;
    }
    const QPointer<QScrollBar> guard(static_cast<QScrollBar*>(bar));
    Dispatch([model, value] { model->SetValue(static_cast<std::int16_t>(value)); });
    // The handler may have put the value elsewhere, or left it where it was.
    if (guard && ControlOf(guard) == model && guard->value() != model->Value()) {
        const QSignalBlocker blocker(guard.data());
        guard->setValue(model->Value());
    }
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return DispatchMouse(watched, event);
    default:
        return QMainWindow::eventFilter(watched, event);
    }
}

bool FormWindow::DispatchBackgroundMouse(QEvent* event) {
    auto* me = static_cast<QMouseEvent*>(event);
    // A move that a control's widget left unhandled reaches the background with the same
    // time stamp: it belongs to the control.
    const MouseStamp stamp{static_cast<int>(event->type()), me->timestamp(), me->globalPosition()};
    if (event->type() != QEvent::MouseMove || stamp == lastMouse_) {
        return false;
    }
    lastMouse_ = stamp;
    if (form_.MouseMove) {
        const float x = static_cast<float>(me->position().x() * TwipsPerPixel / zoom_);
        const float y = static_cast<float>(me->position().y() * TwipsPerPixel / zoom_);
        const int buttons = ButtonCode(me->buttons());
        const int shift = ShiftCode(me->modifiers());
        Dispatch([this, buttons, shift, x, y] { form_.MouseMove(buttons, shift, x, y); });
    }
    return false;
}

bool FormWindow::DispatchMouse(QObject* watched, QEvent* event) {
    if (watched == canvas_) {
        return DispatchBackgroundMouse(event);
    }
    toolkit::Control* c = ControlOf(watched);
    auto* w = qobject_cast<QWidget*>(watched);
    if (c == nullptr || w == nullptr || !w->isEnabled()) {
        return false;
    }
    const ControlKind kind = c->Kind();
    const bool native = HandlesMouseItself(kind);
    if (kind == ControlKind::ScrollBar) {
        return false;
    }
    auto* me = static_cast<QMouseEvent*>(event);
    // An event that a child widget left unhandled reaches its parent as a copy with the same
    // time stamp: the model hears only about the control under the pointer.
    const MouseStamp stamp{static_cast<int>(event->type()), me->timestamp(), me->globalPosition()};
    if (stamp == lastMouse_) {
        return !native;
    }
    lastMouse_ = stamp;
    const float x = static_cast<float>(me->position().x() * TwipsPerPixel / zoom_);
    const float y = static_cast<float>(me->position().y() * TwipsPerPixel / zoom_);
    const int shift = ShiftCode(me->modifiers());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        pressed_ = w;
        const int button = ButtonCode(me->button());
        if (c->MouseDown) {
            Dispatch([c, button, shift, x, y] { c->MouseDown(button, shift, x, y); });
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        const int button = ButtonCode(me->button());
        const bool inside = w->rect().contains(me->position().toPoint());
        if (c->MouseUp) {
            Dispatch([c, button, shift, x, y] { c->MouseUp(button, shift, x, y); });
        }
        const bool clicked = pressed_ == w && inside && button == 1;
        pressed_ = nullptr;
        // The MouseUp handler may have unloaded the control: look it up again.
        toolkit::Control* after = ControlOf(w);
        if (clicked && after != nullptr && ClicksOnRelease(kind) && after->Click) {
            Dispatch([after] { after->Click(); });
        }
        break;
    }
    case QEvent::MouseMove: {
        const int buttons = ButtonCode(me->buttons());
        if (c->MouseMove) {
            Dispatch([c, buttons, shift, x, y] { c->MouseMove(buttons, shift, x, y); });
        }
        break;
    }
    default:
        break;
    }
    return !native;
}

void FormWindow::RebuildMenus() {
    menus_.clear();
    seenTopMenus_ = form_.MenuBar().size();
    if (form_.MenuBar().empty()) {
        return;
    }
    auto* bar = new QMenuBar;
    bar->setNativeMenuBar(false);
    for (const auto& top : form_.MenuBar()) {
        if (top->Children().empty()) {
            AddCommand(*bar, *top);
        } else {
            QMenu* menu = bar->addMenu(ToQString(top->Caption()));
            menus_.push_back({top.get(), menu->menuAction(), menu, 0, top->Children().size()});
            BuildMenu(*menu, *top);
        }
    }
    setMenuBar(bar); // the previous bar, if any, is deleted later
    for (MenuView& m : menus_) {
        m.Seen = m.Item->Revision();
        ApplyMenu(m);
    }
}

void FormWindow::BuildMenu(QMenu& menu, toolkit::MenuItem& item) {
    for (const auto& child : item.Children()) {
        if (child->Children().empty()) {
            AddCommand(menu, *child);
        } else {
            QMenu* sub = menu.addMenu(ToQString(child->Caption()));
            menus_.push_back({child.get(), sub->menuAction(), sub, 0, child->Children().size()});
            BuildMenu(*sub, *child);
        }
    }
}

QAction* FormWindow::AddCommand(QWidget& owner, toolkit::MenuItem& item) {
    auto* action = new QAction(ToQString(item.Caption()), &owner);
    // Only an entry whose check mark the program uses shows a check box.
    action->setCheckable(item.Checkable());
    owner.addAction(action);
    connect(action, &QAction::triggered, this, [this, &item, guard = QPointer<QAction>(action)] {
        Dispatch([&item] { item.Choose(); });
        // Qt toggles a checkable action by itself; the model decides its mark.
        if (guard && guard->isCheckable() && guard->isChecked() != item.Checked()) {
            const QSignalBlocker blocker(guard.data());
            guard->setChecked(item.Checked());
        }
    });
    menus_.push_back({&item, action, nullptr, 0, 0});
    return action;
}

void FormWindow::ApplyMenu(const MenuView& m) {
    if (!m.Action) {
        return;
    }
    const toolkit::MenuItem& item = *m.Item;
    const QSignalBlocker blocker(m.Action.data());
    if (m.Menu) {
        m.Menu->setTitle(ToQString(item.Caption()));
    } else {
        m.Action->setText(ToQString(item.Caption()));
    }
    m.Action->setEnabled(item.Enabled());
    m.Action->setVisible(item.Visible());
    if (!m.Menu) {
        m.Action->setCheckable(item.Checkable());
        m.Action->setChecked(item.Checkable() && item.Checked());
    }
    m.Action->setShortcut(ShortcutFor(item.Keys()));
}

void FormWindow::SyncMenus() {
    if (form_.MenuBar().size() != seenTopMenus_) {
        RebuildMenus();
        return;
    }
    for (MenuView& m : menus_) {
        const std::uint64_t revision = m.Item->Revision();
        if (revision == m.Seen) {
            continue;
        }
        // An entry that gained children (or its first) needs a new menu: build the bar anew.
        if (m.Item->Children().size() != m.Children) {
            RebuildMenus();
            return;
        }
        m.Seen = revision;
        ApplyMenu(m);
    }
}

} // namespace velmora::qtview
