// The chart windows over the real main window, and the user's files: the chart follows the
// running clock at no more than five redraws a second and ends on the model's last state; it
// stays in front of the main window; an exported file never replaces one already there.
#include "qtview/form_window.h"
#include "qtview/modules/chart_widget.h"
#include "qtview/qt_environment.h"
#include "qtview/qt_user_files.h"
#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/run_charts.h"
#include "simulation/ui/solubilitat.h"
#include "tests/support/scratch_folder.h"

#include <QFile>
#include <QScatterSeries>
#include <QWindow>
#include <QtTest>

#include <memory>
#include <string>

using namespace velmora;
using qtview::ChartWidget;
using qtview::FormWindow;

namespace {

struct MainWindow {
    qtview::QtEnvironment env;
    simulation::SharedKinetics k;
    std::unique_ptr<simulation::Solubilitat> w;

    MainWindow() {
        env.Env.Instance = nullptr;
        k.ScaleFactor = 1;
        k.PerSide = 7;
        k.BudgetCount = 49;
        w = std::make_unique<simulation::Solubilitat>(env.Env, k);
        w->Show();
    }
    ~MainWindow() {
        w->SolubilityChart.Unload();
        w->IonsChart.Unload();
        w->Unload();
    }
    void Choose(toolkit::MenuItem& item) {
        FormWindow::Dispatch([&item] { item.Choose(); });
    }
};

QByteArray Read(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

class ChartWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void followsTheClockAtMostFiveTimesASecond();
    void exportedFilesNeverReplaceOne();
};

void ChartWindowsTest::followsTheClockAtMostFiveTimesASecond() {
    MainWindow m;
    m.Choose(m.w->SolidKCl);
    m.Choose(m.w->FinGrafica);
    m.Choose(m.w->AccionsLiquid);
    FormWindow* main = m.env.Windows.WindowOf(*m.w);
    FormWindow* window = m.env.Windows.WindowOf(m.w->SolubilityChart);
    QVERIFY(main != nullptr && window != nullptr);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowHandle()->transientParent(), main->windowHandle());
    auto* chart = qobject_cast<ChartWidget*>(window->WidgetFor(m.w->SolubilityChart.graChart));
    QVERIFY(chart != nullptr);

    const int before = chart->Redraws();
    QTest::qWait(2000);
    const int redraws = chart->Redraws() - before;
    // 40 clock ticks moved the points; two seconds allow ten redraws and one pending.
    QVERIFY2(redraws >= 3 && redraws <= 11, qPrintable(QString::number(redraws)));

    // Frozen, the last change is drawn within a fifth of a second and then nothing changes.
    m.Choose(m.w->AccionsCongelar);
    QTest::qWait(ChartWidget::MinRedrawMs + 100);
    const auto& model = m.w->SolubilityChart.graChart.Series()[simulation::ConcentrationSeries];
    QCOMPARE(model.Points.size(), std::size_t{1});
    auto* dots = qobject_cast<QScatterSeries*>(
        chart->chart()->series().at(static_cast<qsizetype>(simulation::ConcentrationSeries)));
    QVERIFY(dots != nullptr);
    QCOMPARE(dots->count(), 1);
    QCOMPARE(dots->at(0), QPointF(model.Points[0].X, model.Points[0].Y));
    const int frozen = chart->Redraws();
    QTest::qWait(600);
    QCOMPARE(chart->Redraws(), frozen);
}

void ChartWindowsTest::exportedFilesNeverReplaceOne() {
    const support::ScratchFolder scratch("velmora_user_files");
    const std::string folder = scratch.File("new/Documents");
    qtview::QtUserFiles files(folder);
    const toolkit::SavedFile first = files.SaveNew("Dades de la dissolució", ".csv", "a,b\r\n");
    QVERIFY2(first.Outcome.Ok, first.Outcome.Error.c_str());
    QCOMPARE(QString::fromStdString(first.Path),
             QString::fromStdString(folder + "/Dades de la dissolució.csv"));
    const toolkit::SavedFile second = files.SaveNew("Dades de la dissolució", ".csv", "c\r\n");
    QVERIFY(second.Outcome.Ok);
    QCOMPARE(QString::fromStdString(second.Path),
             QString::fromStdString(folder + "/Dades de la dissolució (2).csv"));
    QCOMPARE(Read(first.Path), QByteArray("a,b\r\n"));
    QCOMPARE(Read(second.Path), QByteArray("c\r\n"));

    // A folder that cannot be made is a failure with its name, and leaves nothing behind.
    QFile blocker(QString::fromStdString(scratch.File("plain")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qtview::QtUserFiles blocked(scratch.File("plain/Documents"));
    const toolkit::SavedFile failed = blocked.SaveNew("x", ".csv", "x");
    QVERIFY(!failed.Outcome.Ok);
    QVERIFY(failed.Path.empty());
    QVERIFY(failed.Outcome.Error.find("plain") != std::string::npos);
}

QTEST_MAIN(ChartWindowsTest)
#include "chart_windows_test.moc"
