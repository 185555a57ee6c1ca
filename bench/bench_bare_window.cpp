// The floor of the start-up benchmark (bench_start) and of the screens' memory
// (bench_screen_memory): a Qt window of the program's size with a title and a
// line of text, so that it loads and paints fonts as every screen of the
// program does. It starts as the program does: its first frame holds no text
// (the program's splash shows its logo alone, and the fonts load after it), the
// line of text comes in the next turn. It reports as the program's twin does
// (start_report.h), ready once the text is painted; run alone it stays open.
// "--at X" places it X pixels from the screen's left edge (beside the
// program's window, when both are started together).

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "start_report.h"

namespace {

// Calls `then` once after the first paint of `widget`.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* widget, std::function<void()> then) : m_then(std::move(then)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_then) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, std::exchange(m_then, {}));
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

}  // namespace

int main(int argc, char** argv) {
    StartReport::say("main", StartReport::now());
    QApplication app(argc, argv);
    bool textPainted = false;
    StartReport::Watcher watcher([&textPainted] { return textPainted; });
    QWidget window;
    window.setWindowTitle(QStringLiteral("Sorvina"));
    auto* layout = new QVBoxLayout(&window);
    // The text is made after the first frame, as the program makes its screens'
    // texts: a label made before it, even hidden, loads the fonts first.
    std::unique_ptr<AfterFirstPaint> textPaint;
    AfterFirstPaint windowPaint(&window, [&] {
        auto* label = new QLabel(QStringLiteral("Sorvina"));
        textPaint =
            std::make_unique<AfterFirstPaint>(label, [&textPainted] { textPainted = true; });
        layout->addWidget(label, 0, Qt::AlignCenter);
    });
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf(QLatin1String("--at")); at >= 0) {
        window.move(args.value(at + 1).toInt(), 0);
    }
    window.resize(1200, 800);
    window.show();
    return app.exec();
}
