/*
 * A pad page on which the one margin named by the constructor's key is typed and saved. The pad
 * writes digits into a read-only display; its erase action drops the last digit, and its done
 * action checks the text and starts the save. The check refuses an empty text and any amount above
 * kMaximum. The save goes through RecordWrite, which is given PpobPage with index "2" to open
 * afterwards. m_saving stops a second save from starting while one runs.
 */
#include "pages/ppob/papannomormarginppob_page.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "pages/record_write.h"
#include "widgets/painted_look.h"
#include "widgets/papannomor.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

PapannomormarginppobPage::PapannomormarginppobPage(QString key, QWidget* parent)
    : Scaffold(QStringLiteral("Margin PPOB"), Menu::None, parent), m_key(std::move(key)) {
    setObjectName(QStringLiteral("PapannomormarginppobPage"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->addStretch();
    m_display = new QLineEdit;
    m_display->setObjectName(QStringLiteral("jumlah"));
    m_display->setAccessibleName(QStringLiteral("Jumlah"));
    // Digits come from the pad alone.
    m_display->setReadOnly(true);
    m_display->setFocusPolicy(Qt::NoFocus);
    m_display->setAlignment(Qt::AlignCenter);
    m_display->setFrame(false);
    PaintedLook::FieldLook look;
    look.fill = Qt::transparent;
    look.textPixelSize = 40;
    PaintedLook::field(m_display, look);
    column->addWidget(m_display);
    column->addSpacing(16);
    m_pad = new NumPad(
        75, Theme::primary(), Theme::deepOrange(), m_display, [this] { hapus(); },
        [this] { selesai(); });
    column->addWidget(m_pad, 0, Qt::AlignHCenter);
    column->addStretch();
    setContent(content);
}

bool PapannomormarginppobPage::withinMaximum(const QString& digits) {
    // Leading zeros do not count; more than six digits left is beyond any maximum
    // of six digits, so no conversion can overflow.
    qsizetype first = 0;
    // Example: "000150" skips three zeros and leaves "150", which is 150, at most 100000, and
    // passes; "0001000000" leaves "1000000", seven digits, refused before any conversion.
    while (first < digits.size() && digits[first] == QLatin1Char('0')) {
        ++first;
    }
    const QStringView significant = QStringView(digits).mid(first);
    if (significant.size() > 6) {
        return false;
    }
    // An all-zero text such as "000" leaves nothing significant and counts as zero, so it passes.
    return significant.isEmpty() || significant.toLongLong() <= kMaximum;
}

void PapannomormarginppobPage::hapus() {
    QString text = m_display->text();
    // Erasing an empty display does nothing.
    if (!text.isEmpty()) {
        text.chop(1);
        m_display->setText(text);
    }
}

void PapannomormarginppobPage::selesai() {
    if (m_saving) {
        return;  // one save at a time
    }
    const QString text = m_display->text();
    if (text.isEmpty()) {
        Snackbar::failure(this, QStringLiteral("Jumlah Harus Diisi"));
        return;
    }
    // Only the value is limited here, not the length, so leading zeros never make a valid amount
    // fail.
    if (!withinMaximum(text)) {
        Snackbar::failure(this, QStringLiteral("Maksimal Rp 100.000"));
        return;
    }
    editmarginPPOB(text);
}

QCoro::Task<void> PapannomormarginppobPage::editmarginPPOB(QString jumlah) {
    QPointer<PapannomormarginppobPage> self(this);
    // Set before the write starts; cleared afterwards only if the page still exists.
    m_saving = true;
    RecordWrite::Options options;
    options.loading = false;
    // Sent exactly as typed ("007" stays "007"); a saved margin opens the
    // section anew on its margins in place of the old one and this pad.
    auto saving = RecordWrite::run<WriteResult>(
        this,
        [repository = m_repository, key = m_key, jumlah]() mutable {
            // The lambda holds copies of the repository, key and amount, so it does not read the
            // page's members when it runs.
            return repository.updatemarginPPOB(key, jumlah);
        },
        RecordWrite::kSave, QStringLiteral("PpobPage"),
        {{QStringLiteral("index"), QStringLiteral("2")}}, options);
    co_await std::move(saving);
    if (self) {
        m_saving = false;
    }
}
