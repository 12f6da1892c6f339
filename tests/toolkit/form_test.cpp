/*
 * Exercises the toolkit's forms, controls and menu entries against fakes that stand in for text
 * metrics, windows and the screen. A test sets properties or calls the form, then checks both the
 * state it reads back and what the fakes recorded: texts measured, windows shown or closed, and
 * the exit status. Those records grow over a fake's life, so tables that count them build a fresh
 * fake for each row. For auto-size labels the order of calls matters, because reading a size is
 * itself what triggers a measure.
 */
#include "tests/fakes/fake_services.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace velmora {
namespace {

using namespace toolkit;

// Inheriting from the fake form lets test bodies use `form` and `fx` directly, and GoogleTest
// builds a new fixture for each test, so no control or record carries over.
struct FormFixture : ::testing::Test, fakes::FakeForm {};

TEST_F(FormFixture, ControlArrayLoadsCopiesOfElementZeroAndUnloadsThem) {
    PictureBox& box = form.Add<PictureBox>("Caja");
    ControlArray<Shape> circles(form, "Cercle", &box);
    // Element 0 exists as soon as the array does and is the pattern for the rest, so its
    // properties are set before any Load.
    circles[0].SetType(ShapeKind::Circle);
    circles[0].SetBackColor(Rgb(1, 2, 3));
    circles[0].Move(10, 20, 30, 40);
    EXPECT_EQ(circles.UBound(), 0);

    circles.Load(1);
    circles.Load(2);
    EXPECT_EQ(circles.UBound(), 2);
    EXPECT_EQ(circles[2].Type(), ShapeKind::Circle);
    EXPECT_EQ(circles[2].BackColor(), Rgb(1, 2, 3));
    EXPECT_EQ(circles[2].Width(), 30);
    EXPECT_EQ(circles[2].Index(), 2);
    EXPECT_FALSE(circles[2].Visible()) << "a loaded element stays hidden until shown";
    EXPECT_EQ(circles[2].Container(), &box);
    // Elements 0, 1 and 2 are all children of the box; after the two unloads only element 0 is
    // left.
    EXPECT_EQ(form.Children(&box).size(), 3u);

    circles.Unload(2);
    circles.Unload(1);
    EXPECT_EQ(circles.UBound(), 0);
    EXPECT_FALSE(circles.Exists(1));
    EXPECT_EQ(form.Children(&box).size(), 1u);
}

// Position 1 moves a control to the start of its container's child list and position 0 to the end.
// Thus c goes from third to first, and then back to third.
TEST_F(FormFixture, ZOrderMovesWithinTheContainerOnly) {
    Shape& a = form.Add<Shape>("a");
    Shape& b = form.Add<Shape>("b");
    Shape& c = form.Add<Shape>("c");
    EXPECT_EQ(form.Children(nullptr), (std::vector<Control*>{&a, &b, &c}));
    form.ZOrder(c, 1);
    EXPECT_EQ(form.Children(nullptr), (std::vector<Control*>{&c, &a, &b}));
    form.ZOrder(c, 0);
    EXPECT_EQ(form.Children(nullptr), (std::vector<Control*>{&a, &b, &c}));
}

// Controls, forms and menu entries follow one rule: a setter marks its owner changed when the
// value moves, and only then, so the view re-applies exactly what changed.
TEST_F(FormFixture, EverySetterMarksItsOwnerChangedOnlyWhenTheValueMoves) {
    Label& label = form.Add<Label>("l");
    ScrollBar& bar = form.Add<ScrollBar>("b");
    Shape& shape = form.Add<Shape>("s");
    PictureBox& box = form.Add<PictureBox>("p");
    Timer& timer = form.Add<Timer>("t");
    MenuItem& entry = form.AddMenu("m", "&M");
    // Owner is a reference, so Revision() is read live from the control, form or menu entry that
    // Set changes.
    struct Case {
        const char* Name;
        const Revisioned& Owner;
        std::function<void()> Set;
    };
    // Each value must differ from what the owner holds when its row runs, or the first check
    // fails. Rows share owners, so a new row must not repeat a value that an earlier row has
    // already set for the same property.
    const Case cases[] = {
        {"control left", label, [&] { label.SetLeft(100); }},
        {"control caption", label, [&] { label.SetCaption("x"); }},
        {"label back style", label, [&] { label.SetBackStyle(0); }},
        {"scroll bar maximum", bar, [&] { bar.SetMax(10); }},
        {"scroll bar small change", bar, [&] { bar.SetSmallChange(5); }},
        {"shape fill colour", shape, [&] { shape.SetFillColor(Rgb(1, 2, 3)); }},
        {"picture box pen width", box, [&] { box.SetDrawWidth(3); }},
        {"timer interval", timer, [&] { timer.SetInterval(50); }},
        {"form caption", form, [&] { form.SetCaption("F"); }},
        {"form place", form, [&] { form.Move(1, 2, 3, 4); }},
        {"menu caption", entry, [&] { entry.SetCaption("&N"); }},
        {"menu shortcut", entry, [&] { entry.SetShortcut(Shortcut::Ctrl('N')); }},
        {"menu function key", entry, [&] { entry.SetShortcut(Shortcut::Function(5)); }},
        {"accessible name", label, [&] { label.SetAccessibleName("Nom"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto before = c.Owner.Revision();
        c.Set();
        EXPECT_GT(c.Owner.Revision(), before) << "a new value marks the owner changed";
        const auto after = c.Owner.Revision();
        // The same closure runs again with the same value, which must leave the revision where it
        // was.
        c.Set();
        EXPECT_EQ(c.Owner.Revision(), after) << "the same value again changes nothing";
    }
}

// The fake metrics give half an em per character and 1.2 em of height. Four characters at 10
// points are 4 x 100 = 400 twips wide and 1.2 x 200 = 240 high; at 20 points the width doubles to
// 800.
TEST_F(FormFixture, AutoSizeLabelFollowsItsCaptionAndFont) {
    Label& l = form.Add<Label>("l");
    l.SetFontSize(10); // em = 200 twips, so 100 twips a character with the fake metrics
    l.SetAutoSize(true);
    l.SetCaption("abcd");
    EXPECT_FLOAT_EQ(l.Width(), 400);
    EXPECT_FLOAT_EQ(l.Height(), 240);
    l.SetFontSize(20);
    EXPECT_FLOAT_EQ(l.Width(), 800);
    l.SetAutoSize(false);
    l.SetCaption("a");
    EXPECT_FLOAT_EQ(l.Width(), 800) << "without auto-size the box keeps its size";
}

// The label measures when its size is read, and ends at the size it would have had had it
// measured at every change: the last text's measure, with any width or height set after it.
TEST_F(FormFixture, AutoSizeLabelMeasuresOnceWhenItsSizeIsRead) {
    using Call = fakes::FakeTextMetrics::Call;
    struct Case {
        const char* Name;
        std::function<void(Label&)> Steps; // after font 10, auto-size on and caption "ab"
        float Width, Height;
        std::vector<Call> Measured; // when the size is read
    };
    // The expected sizes follow from the last text and font: "abcd" at 20 points is 4 x 200 = 800
    // by 480, and "ab" is 200 wide at 10 points and 400 at 20. A size set by hand holds only until
    // the next change of font or caption, as the last row shows against the third.
    const Case cases[] = {
        {"changes before the read: the last text only",
         [](Label& l) {
             l.SetFontSize(20);
             l.SetCaption("abcd");
         },
         800,
         480,
         {{"abcd", 20}}},
        {"a height set after the change stays; the width is measured",
         [](Label& l) { l.SetHeight(650); },
         200,
         650,
         {{"ab", 10}}},
        {"width and height set after the change: nothing to measure",
         [](Label& l) { l.Move(0, 0, 1560, 650); },
         1560,
         650,
         {}},
        {"a change after a set size is measured again",
         [](Label& l) {
             l.Move(0, 0, 1560, 650);
             l.SetFontSize(20);
         },
         400,
         480,
         {{"ab", 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The row needs its own fake form, since the list of measured texts must start empty.
        fakes::FakeForm f;
        Label& l = f.form.Add<Label>("l");
        l.SetFontSize(10);
        l.SetAutoSize(true);
        l.SetCaption("ab");
        c.Steps(l);
        // This check has to come before Width(), which is the read that makes a pending label
        // measure.
        EXPECT_TRUE(f.fx.Metrics.Measured.empty()) << "nothing is measured before the read";
        EXPECT_FLOAT_EQ(l.Width(), c.Width);
        EXPECT_FLOAT_EQ(l.Height(), c.Height);
        // Width and height were both read by now, yet at most one measure is expected, so one call
        // must settle both.
        EXPECT_EQ(f.fx.Metrics.Measured, c.Measured);
        EXPECT_FALSE(l.SizePending());
    }
}

TEST_F(FormFixture, AutoSizeOffKeepsTheSizeOfTheTextItHadThen) {
    Label& l = form.Add<Label>("l");
    l.SetFontSize(10);
    l.SetAutoSize(true);
    l.SetCaption("abcd");
    // The size is still pending here. Switching auto-size off must hold on to the measure of
    // "abcd", 4 x 100 = 400; measuring after the next caption would give 100 for "a".
    l.SetAutoSize(false);
    l.SetCaption("a");
    EXPECT_FLOAT_EQ(l.Width(), 400);
    EXPECT_EQ(fx.Metrics.Measured.size(), 1u);
}

// Choose() is called three times: with everything enabled, with only the parent disabled, and with
// only the item disabled. Just the first may reach Click, which is why one click is expected.
// FindMenu must also reach an entry nested under a top menu, and gives null for an unknown name.
TEST_F(FormFixture, MenuCommandRunsOnlyWhenItAndItsParentsAreEnabled) {
    MenuItem& top = form.AddMenu("mnuTop", "&Top");
    MenuItem& item = top.Add("Item", "Item");
    int clicks = 0;
    item.Click = [&] { ++clicks; };
    item.Choose();
    top.SetEnabled(false);
    item.Choose();
    top.SetEnabled(true);
    item.SetEnabled(false);
    item.Choose();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form.FindMenu("Item"), &item);
    EXPECT_EQ(form.FindMenu("none"), nullptr);
}

// Hiding does not unload the form, so the second Show skips Load but still asks the host for a
// window, making two records.
TEST_F(FormFixture, ShowRunsTheLoadStepOnceAndAsksTheHostForAWindow) {
    int loads = 0;
    form.Load = [&] { ++loads; };
    form.Show();
    form.Hide();
    form.Show();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(fx.Windows.Shown.size(), 2u);
}

TEST_F(FormFixture, ALoadStepThatEndsTheProgramShowsNothing) {
    // Load runs inside Show, so Show has to notice that the program has ended before it asks for a
    // window.
    form.Load = [&] { form.EndProgram(0); };
    form.Show();
    EXPECT_TRUE(fx.Windows.Shown.empty());
    EXPECT_EQ(fx.Windows.ExitStatus, 0);
}

TEST_F(FormFixture, AUserCloseAsksTheFormWhichMayKeepItsWindowOrEndTheProgram) {
    enum class Answer { NoHandler, Keep, Close, End };
    struct Case {
        const char* name;
        Answer answer;
        bool closes, loaded;
        std::size_t windowsClosed;
        int exitStatus;
    };
    // An exit status of -1 means that the program was not ended. In the last row the handler
    // leaves cancel false, so the close is granted, but the form stays loaded and no window is
    // closed because the program is already ending.
    const Case cases[] = {
        {"without a handler the form unloads", Answer::NoHandler, true, false, 1, -1},
        {"a handler that cancels keeps the window", Answer::Keep, false, true, 0, -1},
        {"a handler that lets it go unloads it", Answer::Close, true, false, 1, -1},
        {"a handler that ends the program unloads nothing", Answer::End, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::FakeEnvironment env;
        Form f(env.Env, "frmTancar");
        int asked = 0;
        if (c.answer != Answer::NoHandler) {
            f.QueryUnload = [&](bool& cancel) {
                ++asked;
                // Cancel is set only for Keep; Close and End both leave it false and differ only
                // in the call to EndProgram.
                cancel = c.answer == Answer::Keep;
                if (c.answer == Answer::End) {
                    f.EndProgram(0);
                }
            };
        }
        // The form is shown first so that it is loaded, and Loaded() can then tell an unload from
        // a form that was never loaded.
        f.Show();
        EXPECT_EQ(f.RequestClose(), c.closes);
        EXPECT_EQ(asked, c.answer == Answer::NoHandler ? 0 : 1);
        EXPECT_EQ(f.Loaded(), c.loaded);
        EXPECT_EQ(env.Windows.Closed.size(), c.windowsClosed);
        EXPECT_EQ(env.Windows.ExitStatus, c.exitStatus);
    }
}

TEST_F(FormFixture, MaximisingTakesTheScreensAvailableSize) {
    // The fake screen's size is set before the state changes, because maximising takes the size
    // from it.
    fx.Display.Width = 19200;
    fx.Display.Height = 15000;
    form.SetState(WindowState::Maximized);
    EXPECT_EQ(form.Width(), 19200);
    EXPECT_EQ(form.Height(), 15000);
}

TEST_F(FormFixture, RemovingAContainerRemovesItsChildren) {
    Frame& f = form.Add<Frame>("f");
    form.Add<Label>("inner", &f);
    form.Remove(f);
    // The child is looked up by name, and the empty control list then shows that the frame has
    // gone as well.
    EXPECT_EQ(form.Find("inner"), nullptr);
    EXPECT_TRUE(form.AllControls().empty());
}

} // namespace
} // namespace velmora
