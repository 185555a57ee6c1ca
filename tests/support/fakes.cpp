/*
 * Test doubles for the platform interfaces, plus helpers that drive screens. Each fake records the
 * calls it gets in public fields for a test to read, and answers with values the test set
 * beforehand. FakePicker and FakeScanner can keep a coroutine waiting on a signal while `held` is
 * true; release() clears `held` and emits, so waiting answers resume and later ones answer at
 * once. FakePrinterLink reports connect and close one event-loop turn later, and hands out its
 * transport only in state 1. The free helpers find visible buttons by text, type into fields, list
 * the alerts on a Navigator and list a request's field names.
 */
#include "fakes.h"

#include <qcoro/qcorosignal.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "widgets/alert_dialog.h"
#include "widgets/form.h"
#include "widgets/navigator.h"

namespace TestSupport {

bool FakeOpener::canOpenUrl(const QUrl& url) {
    asked << QString::fromUtf8(url.toEncoded());
    return canOpen;
}

bool FakeOpener::openUrl(const QUrl& url) {
    opened << QString::fromUtf8(url.toEncoded());
    return true;
}

bool FakeOpener::openFile(const QString& path, const QString& mimeType) {
    openedFiles << path;
    openedTypes << mimeType;
    return opensFiles;
}

QCoro::Task<std::optional<QString>> FakePicker::pickFile(QWidget*, QStringList asked) {
    // Recorded before the answer is awaited, so a test can read the extensions while a held pick
    // is still open.
    extensions = asked;
    auto answering = answer();
    const std::optional<QString> chosen = co_await std::move(answering);
    co_return chosen;
}

QCoro::Task<std::optional<QString>> FakePicker::pickImage(QWidget*, ImageSource) {
    auto answering = answer();
    const std::optional<QString> chosen = co_await std::move(answering);
    co_return chosen;
}

QCoro::Task<std::optional<QString>> FakePicker::answer() {
    ++picks;
    if (held) {
        if (!m_gate) {
            // Made on the first held pick and then kept, so every waiting pick listens to the same
            // gate and one release() resumes them all together.
            m_gate = std::make_shared<PickerGate>();
        }
        // The coroutine frame holds its own reference, so the gate stays alive for the whole wait
        // and not only through the picker's member.
        const std::shared_ptr<PickerGate> gate = m_gate;
        ++open;
        co_await qCoro(gate.get(), &PickerGate::released);
        --open;
    }
    const std::optional<QString> chosen = next;  // a copy: co_return moves from members
    co_return chosen;
}

void FakePicker::release() {
    // `held` is cleared first, so any pick made after this call answers at once; if no pick ever
    // waited, there is no gate and nothing is emitted.
    held = false;
    if (m_gate) {
        emit m_gate->released();
    }
}

FakePrinterLink::FakePrinterLink() {
    // Opened here so bytes written through transport() collect from the start.
    collector.open(QIODevice::WriteOnly);
    printer = &collector;
}

void FakePrinterLink::clearBytes() {
    // QBuffer ignores setData while it is open, so it is closed, emptied and reopened, and later
    // writes start again at position 0.
    collector.close();
    collector.setData(QByteArray());
    collector.open(QIODevice::WriteOnly);
}

void FakePrinterLink::report(int code) {
    // Only 0, 1 and 10 become the state, and -1 resets it to 0; any other code, for example 5, is
    // still emitted but leaves the state as it was.
    if (code == 0 || code == 1 || code == 10) {
        m_state = code;
    } else if (code == -1) {
        m_state = 0;
    }
    emit stateChanged(code);
}

QCoro::Task<std::optional<QList<PrinterDevice>>> FakePrinterLink::bondedDevices() {
    if (listFails) {
        co_return std::nullopt;
    }
    const QList<PrinterDevice> answer = devices;
    co_return answer;
}

void FakePrinterLink::open(const PrinterDevice& device) {
    opened << device;
    if (answersConnect) {
        // The connected state arrives on the next event-loop turn and not inside open(), so a test
        // has to let the loop run; with answersConnect false the state never changes.
        QTimer::singleShot(0, this, [this] { report(1); });
    }
}

void FakePrinterLink::close() {
    ++closes;
    // Every close reports 0 one event-loop turn later, whatever the state was.
    QTimer::singleShot(0, this, [this] { report(0); });
}

QIODevice* FakePrinterLink::transport() const {
    // Null except in state 1; `printer` is a QPointer, so it is also null once the device it
    // points to is destroyed.
    return m_state == 1 ? printer.data() : nullptr;
}

QCoro::Task<BarcodeScanner::Scan> FakeScanner::scan(QWidget*, QString text) {
    ++scans;
    cancelText = text;
    if (held) {
        co_await qCoro(this, &FakeScanner::released);
    }
    const Scan answer = next;  // a copy: co_return moves from members
    co_return answer;
}

void FakeScanner::release() {
    held = false;
    emit released();
}

QString topName(Navigator* nav) {
    return nav->top() ? nav->top()->objectName() : QString();
}

QPushButton* buttonIn(QWidget* in, const QString& text) {
    for (auto* b : in->findChildren<QPushButton*>()) {
        // The first visible match in findChildren order wins; hidden buttons with the same text
        // are passed over.
        if (b->text() == text && b->isVisible()) {
            return b;
        }
    }
    return nullptr;
}

bool click(QWidget* in, const QString& text) {
    QPushButton* b = buttonIn(in, text);
    if (!b) {
        // The failure is recorded with this file's location, and false lets the caller return at
        // once.
        QTest::qFail(qPrintable(QStringLiteral("no button ") + text), __FILE__, __LINE__);
        return false;
    }
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
}

void type(TextField* field, const QString& text) {
    // Cleared first so the typed keys replace the text and do not append to it.
    field->edit()->clear();
    QTest::keyClicks(field->edit(), text);
}

QList<AlertDialog*> openAlerts(Navigator* nav) {
    QList<AlertDialog*> alerts;
    for (QWidget* e : nav->entries()) {
        // Entries that are not alerts are skipped, and the stack's order is kept.
        if (auto* a = qobject_cast<AlertDialog*>(e)) {
            alerts << a;
        }
    }
    return alerts;
}

QStringList fieldNames(const localbackend::RecordedRequest& request) {
    QStringList names;
    for (const auto& f : request.fields) {
        names << f.name;
    }
    return names;
}

}  // namespace TestSupport
