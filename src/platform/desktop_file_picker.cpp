#include <qcoro/qcorosignal.h>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QPointer>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>

#include "platform/file_picker.h"
#include "platform/picker_folders.h"

namespace {

// Exactly the extensions asked for: a photo is offered as ".jpg" or ".png",
// never ".jpeg", which a server checking the extension may refuse.
QStringList acceptedExtensions(const QStringList& extensions) {
    QStringList out;
    for (const QString& e : extensions) {
        out << e.toLower();
    }
    out.removeDuplicates();
    return out;
}

QString nameFilter(const QStringList& accepted) {
    static const QStringList images = {QStringLiteral("jpg"), QStringLiteral("png")};
    bool allImages = true;
    QStringList patterns;
    for (const QString& e : accepted) {
        patterns << QStringLiteral("*.") + e;
        allImages = allImages && images.contains(e);
    }
    return QStringLiteral("%1 (%2)").arg(
        allImages ? QStringLiteral("Gambar") : QStringLiteral("Berkas"),
        patterns.join(QLatin1Char(' ')));
}

// The dialog's sizes and dates in the program's language: the toolkit writes
// them in the system's ("5.30 KiB", "15 Dec 2026 17:06:29"), whatever the
// program's locale. The other columns pass through.
class LocalizedFiles final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role == Qt::DisplayRole && files && index.isValid()) {
            const QModelIndex source = mapToSource(index);
            const QLocale locale;
            switch (index.column()) {
                case 1:  // folders have no size
                    return files->isDir(source) ? QVariant(QString())
                                                : locale.formattedDataSize(files->size(source));
                case 3:
                    return locale.toString(files->lastModified(source), QLocale::ShortFormat);
                default:
                    break;
            }
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// Tells the waiting picker that its dialog ended, exactly once. It lives in the
// picker's coroutine, so it outlives the dialog: a dialog that goes with its
// window still ends the wait, as a cancel.
class DialogEnd : public QObject {
    Q_OBJECT
public:
    explicit DialogEnd(QFileDialog* dialog) : m_dialog(dialog) {
        connect(dialog, &QDialog::finished, this, &DialogEnd::finish);
        connect(dialog, &QObject::destroyed, this, [this] { finish(QDialog::Rejected); });
    }

Q_SIGNALS:
    void ended(int result);

protected:
    // The widget that asked was hidden: its screen was covered or replaced.
    // (A minimised window's widgets are hidden by the system: that is no hide.)
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            if (m_dialog && !m_done) {
                m_dialog->reject();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void finish(int result) {
        if (!m_done) {
            m_done = true;
            Q_EMIT ended(result);
        }
    }
    QPointer<QFileDialog> m_dialog;
    bool m_done = false;
};

// The toolkit's file dialog, opened without a nested event loop.
class DesktopFilePicker final : public FilePicker {
public:
    QCoro::Task<std::optional<QString>> pickFile(QWidget* parent, QStringList extensions) override {
        if (parent && !parent->isVisible()) {
            // Asked by a screen already covered: nothing is there to answer it.
            co_return std::nullopt;
        }
        const QStringList accepted = acceptedExtensions(extensions);
        // Not deleted on close: the choice is read after the dialog has ended.
        QPointer<QFileDialog> dialog = new QFileDialog(parent ? parent->window() : nullptr);
        dialog->setObjectName(QStringLiteral("filePicker"));
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setViewMode(QFileDialog::Detail);
        dialog->setProxyModel(new LocalizedFiles(dialog));
        dialog->setNameFilter(nameFilter(accepted));
        const PickerFolders::Kind kind = PickerFolders::kindOf(accepted);
        dialog->setDirectory(PickerFolders::startFolder(kind));
        dialog->setWindowModality(Qt::WindowModal);
        // The window's pink buttons would colour the dialog's headers, boxes and
        // buttons: it keeps the style's own neutral colours.
        dialog->setPalette(dialog->style()->standardPalette());
        dialog->resize(860, 540);
        if (auto* places = dialog->findChild<QSplitter*>(QStringLiteral("splitter"))) {
            places->setSizes({200, 660});
        }
        if (auto* details = dialog->findChild<QTreeView*>()) {
            // The name takes the room the other columns leave; none is cut to "...".
            QHeaderView* header = details->header();
            header->setStretchLastSection(false);
            header->setSectionResizeMode(0, QHeaderView::Stretch);
            for (int column = 1; column < header->count(); ++column) {
                header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
            }
        }
        DialogEnd end(dialog);
        if (parent) {
            // It belongs to the screen that asked: it goes, as a cancel, when that
            // screen is covered, replaced or deleted, like the overlays over it.
            QObject::connect(parent, &QObject::destroyed, dialog, &QDialog::reject);
            parent->installEventFilter(&end);
        }
        dialog->open();
        auto ending = qCoro(&end, &DialogEnd::ended);
        const int result = co_await std::move(ending);
        if (!dialog) {
            co_return std::nullopt;
        }
        const QStringList chosen = dialog->selectedFiles();
        dialog->deleteLater();
        if (result != QDialog::Accepted || chosen.isEmpty()) {
            co_return std::nullopt;
        }
        const QString path = chosen.constFirst();
        PickerFolders::remember(kind, QFileInfo(path).absolutePath());
        // The filter can be typed around: only the offered extensions count.
        if (!accepted.contains(QFileInfo(path).suffix().toLower())) {
            co_return std::nullopt;
        }
        co_return path;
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

#include "desktop_file_picker.moc"
