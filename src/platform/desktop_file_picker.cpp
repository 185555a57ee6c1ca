#include <qcoro/qcorosignal.h>
#include <QFileDialog>
#include <QPointer>

#include "platform/file_picker.h"

namespace {

// The toolkit's file dialog, opened without a nested event loop.
class DesktopFilePicker final : public FilePicker {
public:
    QCoro::Task<std::optional<QString>> pickFile(QWidget* parent, QStringList extensions) override {
        QStringList patterns;
        for (const QString& e : extensions) {
            patterns << QStringLiteral("*.") + e;
        }
        QPointer<QFileDialog> dialog = new QFileDialog(parent ? parent->window() : nullptr);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setNameFilter(QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' '))));
        dialog->setWindowModality(Qt::WindowModal);
        dialog->open();
        auto finished = qCoro(dialog.data(), &QFileDialog::finished);
        const int result = co_await std::move(finished);
        if (!dialog || result != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
            co_return std::nullopt;
        }
        const QString path = dialog->selectedFiles().constFirst();
        // The filter can be typed around: only the offered extensions count.
        for (const QString& e : extensions) {
            if (path.endsWith(QLatin1Char('.') + e, Qt::CaseInsensitive)) {
                co_return path;
            }
        }
        co_return std::nullopt;
    }

    QCoro::Task<std::optional<QString>> pickImage(QWidget*, ImageSource) override {
        co_return std::nullopt;  // no camera or gallery on a desktop
    }
};

FilePicker* g_picker = nullptr;

}  // namespace

FilePicker& FilePicker::instance() {
    static DesktopFilePicker desktop;
    return g_picker ? *g_picker : desktop;
}

void FilePicker::setInstance(FilePicker* picker) {
    g_picker = picker;
}
