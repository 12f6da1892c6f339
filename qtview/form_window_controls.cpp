#include "qtview/form_window.h"

#include "qtview/chart_module.h"
#include "qtview/picture_box_widget.h"
#include "qtview/qt_mapping.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

// The controls' widgets: creating them, keeping them across a change of the form's structure,
// stacking them, and applying a control's properties to its widget.

namespace velmora::qtview {

namespace {

using toolkit::ControlKind;

Qt::Alignment HorizontalAlignment(toolkit::Alignment a) {
    switch (a) {
    case toolkit::Alignment::Right:
        return Qt::AlignRight;
    case toolkit::Alignment::Center:
        return Qt::AlignHCenter;
    case toolkit::Alignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

/// A label's text starts at its top; a text box's line sits in its middle.
Qt::Alignment LabelAlignment(toolkit::Alignment a) {
    return HorizontalAlignment(a) | Qt::AlignTop;
}

Qt::Alignment TextBoxAlignment(toolkit::Alignment a) {
    return HorizontalAlignment(a) | Qt::AlignVCenter;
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

void ApplyLabel(LabelWidget& label, const toolkit::Label& model) {
    const QString caption = ToQString(model.Caption());
    if (label.text() != caption) {
        label.setText(caption);
    }
    label.SetGlyphSquares(IsGlyphFont(model.Font().Name));
    label.setAlignment(LabelAlignment(model.TextAlign()));
    label.setWordWrap(!model.AutoSize());
    label.SetOpaqueBack(model.BackStyle() == 1);
    SetColours(label, QPalette::Window, QPalette::WindowText, model.BackColor(), model.ForeColor());
    label.setFrameStyle(model.BorderStyle() == 1 ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    label.setLineWidth(1);
}

/// A one-line box shows its caption; a multi-line box its text.
void ApplyTextBox(QWidget& w, const toolkit::TextBox& model) {
    if (auto* text = qobject_cast<QPlainTextEdit*>(&w)) {
        ApplyMultiLine(*text, model);
        return;
    }
    auto& edit = static_cast<QLineEdit&>(w);
    const QString caption = ToQString(model.Caption());
    if (edit.text() != caption) {
        edit.setText(caption);
    }
    edit.setAlignment(TextBoxAlignment(model.TextAlign()));
    SetColours(edit, QPalette::Base, QPalette::Text, model.BackColor(), model.ForeColor());
}

void ApplyScrollBar(QScrollBar& bar, const toolkit::ScrollBar& model) {
    const QSignalBlocker blocker(bar);
    // Min sits at the top even when it exceeds Max: the bar then runs upside down.
    bar.setRange(std::min(model.Min(), model.Max()), std::max(model.Min(), model.Max()));
    bar.setInvertedAppearance(model.Min() > model.Max());
    bar.setSingleStep(model.SmallChange());
    bar.setPageStep(model.LargeChange());
    bar.setValue(model.Value());
}

/// What a screen reader says: the program's name for the control, else what a one-line box
/// shows (a count box's caption and number); the other kinds say their own text.
QString AccessibleNameOf(ControlKind kind, const toolkit::Control& c) {
    if (!c.AccessibleName().empty()) {
        return ToQString(c.AccessibleName());
    }
    if (kind == ControlKind::TextBox && !static_cast<const toolkit::TextBox&>(c).MultiLine()) {
        return ToQString(c.Caption()).trimmed();
    }
    return {};
}

} // namespace

QWidget* FormWindow::CreateTextBox(const toolkit::TextBox& model, QWidget* parent) {
    if (model.MultiLine()) {
        // A text to read and edit: what the user types goes back to the model.
        auto* text = new QPlainTextEdit(parent);
        connect(text, &QPlainTextEdit::textChanged, this, [this, text] {
            auto* box = static_cast<toolkit::TextBox*>(ControlOf(text));
            if (syncing_ || box == nullptr) {
                return;
            }
            std::string typed = ToModelLines(text->toPlainText());
            Dispatch([box, &typed] { box->SetText(typed); });
        });
        return text;
    }
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    // Text boxes only show values: none takes the focus and stands out highlighted.
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

QWidget* FormWindow::CreateWidget(toolkit::Control& control, QWidget* parent) {
    QWidget* w = nullptr;
    switch (control.Kind()) {
    case ControlKind::Label:
        w = new LabelWidget(parent);
        break;
    case ControlKind::TextBox:
        w = CreateTextBox(static_cast<const toolkit::TextBox&>(control), parent);
        break;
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
        // Tab reaches it and the arrows and Page Up/Down move it, as they do a click on it.
        bar->setFocusPolicy(Qt::StrongFocus);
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
    case ControlKind::Chart:
        w = NewChartWidget(static_cast<const toolkit::Chart&>(control), parent);
        break;
    case ControlKind::Shape:
    case ControlKind::Timer:
        return nullptr;
    }
    w->installEventFilter(this);
    w->setMouseTracking(true);
    return w;
}

FormWindow::ViewsByModel FormWindow::TakeViews() {
    ViewsByModel old;
    for (ControlView& v : views_) {
        old.emplace(v.Model, std::move(v));
    }
    views_.clear();
    index_.clear();
    byWidget_.clear();
    return old;
}

void FormWindow::AddView(toolkit::Control& c, ViewsByModel& old) {
    ControlView v;
    const auto it = old.find(&c);
    // An address can come back for a new control after an unload: a view is kept only for
    // the same kind in the same container, and is reapplied in full either way.
    if (it != old.end() && it->second.Kind == c.Kind() && it->second.Container == c.Container()) {
        v = std::move(it->second);
        old.erase(it);
        QWidget* parent = ContainerWidget(c.Container());
        if (v.Widget && v.Widget->parentWidget() != parent) {
            v.Widget->setParent(parent);
        }
    } else {
        v.Model = &c;
        v.Kind = c.Kind();
        v.Container = c.Container();
        v.Widget = CreateWidget(c, ContainerWidget(c.Container()));
    }
    v.Model = &c;
    v.Seen = 0;
    index_[&c] = views_.size();
    if (v.Widget) {
        byWidget_.insert(v.Widget.data(), &c);
    }
    views_.push_back(std::move(v));
}

void FormWindow::DiscardViews(ViewsByModel& old) {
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
}

void FormWindow::RestackContainers() {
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
        order.insert(host, widgets);
    }
    widgetOrder_ = std::move(order);
}

void FormWindow::RebuildStructure() {
    ViewsByModel old = TakeViews();
    // A container comes before its children in creation order, so its widget exists first.
    for (toolkit::Control* c : form_.AllControls()) {
        AddView(*c, old);
    }
    DiscardViews(old);
    // Stacking: shapes go to their container's layer, widgets are raised back to front.
    RestackContainers();
}

void FormWindow::Apply(const ControlView& v) {
    toolkit::Control& c = *v.Model;
    if (!v.Widget) {
        return;
    }
    QWidget& w = *v.Widget;
    // Only a control that is not shown has a size still pending (Sync settles the others): its
    // widget stands empty at its place until it shows. Its geometry is set all the same, or
    // showing it inside a hidden container would have Qt measure its text for a size.
    w.setGeometry(c.SizePending() ? ToPixels(c.Left(), c.Top(), 0, 0, zoom_)
                                  : ToPixels(c.Left(), c.Top(), c.Width(), c.Height(), zoom_));
    w.setEnabled(c.Enabled());
    SetPointer(w, c.Pointer());
    if (v.Kind != ControlKind::ScrollBar && v.Kind != ControlKind::PictureBox) {
        w.setFont(ToQFont(c.Font(), zoom_));
    }
    ApplyKind(v.Kind, c, w);
    if (const QString name = AccessibleNameOf(v.Kind, c); w.accessibleName() != name) {
        w.setAccessibleName(name);
    }
    w.setVisible(c.Visible());
}

void FormWindow::ApplyKind(toolkit::ControlKind kind, const toolkit::Control& c, QWidget& w) {
    switch (kind) {
    case ControlKind::Label:
        ApplyLabel(static_cast<LabelWidget&>(w), static_cast<const toolkit::Label&>(c));
        break;
    case ControlKind::TextBox:
        ApplyTextBox(w, static_cast<const toolkit::TextBox&>(c));
        break;
    case ControlKind::Button:
        static_cast<QPushButton&>(w).setText(ToQString(c.Caption()));
        break;
    case ControlKind::Frame: {
        auto& frame = static_cast<FrameWidget&>(w);
        frame.setTitle(ToQString(c.Caption()));
        frame.setAutoFillBackground(true);
        SetColours(frame, QPalette::Window, QPalette::WindowText, c.BackColor(), c.ForeColor());
        frame.SetZoom(zoom_);
        dirtyLayers_.insert(&frame);
        break;
    }
    case ControlKind::ScrollBar:
        ApplyScrollBar(static_cast<QScrollBar&>(w), static_cast<const toolkit::ScrollBar&>(c));
        break;
    case ControlKind::PictureBox:
        static_cast<PictureBoxWidget&>(w).SetZoom(zoom_);
        dirtyLayers_.insert(&w);
        break;
    case ControlKind::Chart:
        FollowChart(w, zoom_);
        break;
    case ControlKind::Shape:
    case ControlKind::Timer:
        break;
    }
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

} // namespace velmora::qtview
