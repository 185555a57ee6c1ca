/*
 * Shows the store's static QRIS image and lets the user upload a new one, and provides a brochure
 * page for signing up for QRIS. QrisstatisPage fetches the store record, keeps the store id and
 * the QRIS file name, and loads that image into an orange ImageBox. Clicking the box opens the
 * image full size, or reports that there is none. An upload goes from a photo sheet to
 * RecordWrite, and a failure closes the sheet. StandingbrosurPage shows the brochure over a grey
 * oval, above a panel whose button opens an external guide.
 */
#include "pages/home/qrisstatis_page.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include "apiservice/api.h"
#include "models/toko_model.h"
#include "pages/record_write.h"
#include "platform/opener.h"
#include "widgets/bottom_sheet.h"
#include "widgets/icons.h"
#include "widgets/image_loader.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/painted_look.h"
#include "widgets/photo_sheet.h"
#include "widgets/receipt_background.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

namespace {

// The ring of a focused pink button.
const QColor kDarkPink(0x88, 0x0E, 0x4F);  // pink 900

// The orange box that shows the QRIS image, or "Upload QRIS" while there is none.
class ImageBox : public QPushButton {
public:
    // Only the height is fixed at 200; the width comes from the column layout.
    ImageBox() {
        setFixedHeight(200);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(QStringLiteral("QRIS"));
    }
    void setImage(const QImage& image) {
        m_image = image;
        update();
    }

protected:
    // Paints everything itself: a rounded orange box, then either the image or the button text,
    // then a focus ring. Example: a 400×400 image in a 300×200 box is fitted into 284×184 with its
    // aspect kept, giving 184×184, drawn at (58,8).
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 10, 10);
        p.fillPath(box, Theme::orange());
        if (!m_image.isNull()) {
            // Clipping to the rounded path keeps the image's corners inside the box.
            p.setClipPath(box);
            const QSizeF fitted =
                QSizeF(m_image.size()).scaled(QSizeF(size()) - QSizeF(16, 16), Qt::KeepAspectRatio);
            p.drawImage(QRectF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2,
                               fitted.width(), fitted.height()),
                        m_image);
        } else {
            QFont f = font();
            f.setPixelSize(18);
            f.setBold(true);
            p.setFont(f);
            p.setPen(Qt::white);
            p.drawText(rect(), Qt::AlignCenter, text());
        }
        if (hasFocus()) {
            p.setPen(QPen(Theme::primary(), 2));
            // The 2-pixel ring is inset by one pixel so it is not cut off at the widget's edge.
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
        }
    }

private:
    QImage m_image;
};

// The brochure, 150 x 150, centred in front of a grey oval at the area's bottom.
class BrochureArea : public QWidget {
public:
    // The two children have no layout; resizeEvent places them.
    BrochureArea() {
        setFixedHeight(170);
        m_oval = new RoundedLabel(25, this);
        PaintedLook::background(m_oval, QColor(0xEE, 0xEE, 0xEE));
        m_oval->setFixedSize(300, 50);
        m_brochure = new QPushButton(this);
        m_brochure->setObjectName(QStringLiteral("brochure"));
        m_brochure->setAccessibleName(QStringLiteral("Brosur QRIS"));
        m_brochure->setFixedSize(150, 150);
        m_brochure->setIconSize(QSize(150, 150));
        m_brochure->setCursor(Qt::PointingHandCursor);
        PaintedLook::flat(m_brochure, {});
        QPushButton* target = m_brochure;
        // The load uses the button as its context. A null image from a failed load leaves the
        // button without an icon.
        QCoro::connect(ImageLoader::load(QUrl(StandingbrosurPage::brochureAddress())), m_brochure,
                       [target](const QImage& image) {
                           if (!image.isNull()) {
                               target->setIcon(QPixmap::fromImage(image.scaled(
                                   150, 150, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
                           }
                       });
    }
    QPushButton* brochure() const { return m_brochure; }

protected:
    // Centres both children horizontally: the oval at the bottom and the brochure at the top.
    // Example: at width 400 and height 170 the oval goes to (50,120) and the brochure to (125,0),
    // so the brochure's lower 30 pixels overlap the oval.
    void resizeEvent(QResizeEvent*) override {
        m_oval->move((width() - m_oval->width()) / 2, height() - m_oval->height());
        m_brochure->move((width() - m_brochure->width()) / 2, 0);
    }

private:
    RoundedLabel* m_oval;
    QPushButton* m_brochure;
};

}  // namespace

QrisstatisPage::QrisstatisPage(QWidget* parent)
    : Scaffold(QStringLiteral("QRIS STATIS"), Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("QrisstatisPage"));
    // The content sits on a ReceiptBackground; the scroll area's own painting is cleared below so
    // that background shows through.
    auto* background = new ReceiptBackground;
    auto* outer = new QVBoxLayout(background);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // no invisible stop in the Tab order
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(20, 14, 20, 20);
    column->setSpacing(10);
    auto* box = new ImageBox;
    box->setObjectName(QStringLiteral("qrisImage"));
    box->setText(QStringLiteral("Upload QRIS"));
    m_box = box;
    connect(m_box, &QPushButton::clicked, this, [this] {
        // With no QRIS file, clicking the box shows a failure snackbar and no detail page opens.
        if (!hasImage()) {
            Snackbar::failure(this, QStringLiteral("Upload QRIS"));
            return;
        }
        Navigator::of(this)->push(
            Pages::create(QStringLiteral("PhotodetailPage"), {{"photo", imageAddress()}}));
    });
    column->addWidget(m_box);
    m_upload = new QPushButton(QStringLiteral("Upload QRIS"));
    m_upload->setObjectName(QStringLiteral("uploadQris"));
    m_upload->setIcon(Icons::icon(Icons::Icon::Camera, Qt::white, 22));
    m_upload->setIconSize(QSize(22, 22));
    m_upload->setCursor(Qt::PointingHandCursor);
    m_upload->setMinimumHeight(48);
    PaintedLook::filled(m_upload, Theme::primary(), 10, 16, QSize(), kDarkPink);
    connect(m_upload, &QPushButton::clicked, this, &QrisstatisPage::openCamera);
    column->addWidget(m_upload);
    column->addStretch();
    scroll->setWidget(inner);
    PaintedLook::clear(scroll);
    PaintedLook::clearBars(scroll);
    outer->addWidget(scroll);
    setContent(background);
    // The record fetch starts at construction; until it answers, the box shows "Upload QRIS".
    getToko();
}

bool QrisstatisPage::hasImage() const {
    // A file name counts only when it is non-empty and not the literal "null".
    return !m_qrisStatis.isEmpty() && m_qrisStatis != QLatin1String("null");
}

QString QrisstatisPage::imageAddress() const {
    // The address is built from two parts, the store id and the file name, under
    // images/qrisstatis/.
    return Api::imageAddress(QStringLiteral("images/qrisstatis/"), {m_idToko, m_qrisStatis});
}

void QrisstatisPage::getToko() {
    QCoro::connect(m_repository.getToko(), this, [this](const Result<TokoModel>& r) {
        if (!r.ok()) {
            // A failed fetch leaves the box on its "Upload QRIS" text.
            return;
        }
        m_idToko = r->id;
        m_qrisStatis = r->qris_statis.value_or(QString());
        showImage();
    });
}

void QrisstatisPage::showImage() {
    // The cast holds because m_box is set only to the ImageBox made in the constructor.
    auto* box = static_cast<ImageBox*>(m_box);
    // The old image is cleared first, so a record without QRIS shows the text rather than an
    // earlier image.
    box->setImage({});
    if (!hasImage()) {
        return;
    }
    // The raw box pointer is captured while the page is the connection's context, and the box
    // lives inside the page.
    QCoro::connect(ImageLoader::load(QUrl(imageAddress())), this,
                   [box](const QImage& image) { box->setImage(image); });
}

void QrisstatisPage::openCamera() {
    // The sheet's callback may run after the page is gone, so it goes through a guarded pointer.
    QPointer<QrisstatisPage> self(this);
    // Choosing an entry leaves the sheet open.
    m_sheet = PhotoSheet::open(
        this,
        [self](const QString& path) {
            if (self) {
                self->updateQrisstatis(path);
            }
        },
        PhotoSheet::Options{{QStringLiteral("jpg"), QStringLiteral("png")}, false});
}

void QrisstatisPage::updateQrisstatis(const QString& path) {
    // A failed request (an error text) is a failure too.
    auto upload = RecordWrite::run<WriteResult>(
        this, [path] { return Repository().updateQrisstatis(path); },
        {QStringLiteral("Berhasil Update QRIS Statis"), QStringLiteral("Gagal Update QRIS Statis")},
        QStringLiteral("QrisstatisPage"));
    // After a failure the sheet closes and the user may try again.
    QCoro::connect(std::move(upload), this, [this](bool stored) {
        // Only a failure closes the sheet, and only if m_sheet still points to one.
        if (!stored && m_sheet) {
            m_sheet->close();
        }
    });
}

// ---- StandingbrosurPage ----

QString StandingbrosurPage::brochureAddress() {
    // Static, so BrochureArea can load the brochure without a page instance.
    return Api::imageAddress(QStringLiteral("images/default/"), {QStringLiteral("brosurqris.png")});
}

StandingbrosurPage::StandingbrosurPage(QWidget* parent)
    : Scaffold(QStringLiteral("Daftar QRIS"), Menu::None, parent) {
    setObjectName(QStringLiteral("StandingbrosurPage"));
    auto* body = new QWidget;
    PaintedLook::background(body, Qt::white);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(16);

    // _productImage: the brochure in front of a light grey oval.
    auto* imageArea = new BrochureArea;
    connect(imageArea->brochure(), &QPushButton::clicked, this, [this] {
        Navigator::of(this)->push(
            Pages::create(QStringLiteral("PhotodetailPage"), {{"photo", brochureAddress()}}));
    });
    column->addWidget(imageArea);

    // _productDescription
    auto* panel = new RoundedFrame(30);
    // Only the top edge is rounded, with radius 30.
    panel->setRounding({30, QColor(), Qt::TopEdge});
    panel->setObjectName(QStringLiteral("description"));
    PaintedLook::background(panel, QColor(0xEE, 0xEE, 0xEE));
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(20, 10, 14, 48);
    panelColumn->setSpacing(14);
    auto* text = new QLabel(
        QStringLiteral("Untuk mendapatkan QRIS, Anda Bisa Mendaftar Di Penyelenggara QRIS "
                       "yang sudah diberi izin oleh Bank Indonesia."));
    text->setWordWrap(true);
    PaintedLook::text(text, QColor(0x21, 0x21, 0x21), 16);
    panelColumn->addWidget(text);
    auto* daftar = new QPushButton(QStringLiteral("Daftar QRIS"));
    daftar->setCursor(Qt::PointingHandCursor);
    daftar->setMinimumHeight(56);
    PaintedLook::filled(daftar, Theme::primary(), 28, 18, QSize(), kDarkPink);
    // The guide address is the base guide URL with "21" appended.
    connect(daftar, &QPushButton::clicked, this,
            [] { launchAddress(Api::guideUrl() + QStringLiteral("21")); });
    panelColumn->addWidget(daftar);
    panelColumn->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // no invisible stop in the Tab order
    scroll->setWidget(panel);
    PaintedLook::background(scroll, Qt::white);
    // Stretch factor 1 gives the scroll area all the height left below the brochure.
    column->addWidget(scroll, 1);
    setContent(body);
}
