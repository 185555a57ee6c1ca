#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVarLengthArray>
#include <optional>

#include "widgets/icons.h"

// A button painted at the right end of a row. Its name identifies it to the
// list's action handler and is its tooltip.
struct RowAction {
    Icons::Icon icon = Icons::Icon::Edit;
    QColor color;
    QString name;

    static inline const QString kEdit = QStringLiteral("Edit");
    static inline const QString kDelete = QStringLiteral("Hapus");
    // The row's radio button (RowCard::radio).
    static inline const QString kChoose = QStringLiteral("Pilih");

    static RowAction edit();                     // the blue pencil
    static RowAction remove();                   // the red bin
    static RowAction copy(const QString& name);  // the blue copy icon
    // The blue outlined eye: opens what stands behind a row (a sale's receipt).
    static inline const QString kView = QStringLiteral("Lihat");
    static RowAction view();
    // The pencil in amber, where blue already marks the row's eye.
    static RowAction editAmber();

    friend bool operator==(const RowAction&, const RowAction&) = default;
};

// What one row of a list shows: the look is shared (a white card with curved
// corners and a light shadow, 20 px in from the sides, 10 px above and below),
// the content is the list's:
//   [ (o) (n) | lines, one under the other        | actions ]
//             |   badges, centred in boxes        |
// `(o)` is a radio button, when the list lets one row be the chosen one; `(n)`
// is the pink circle with the row's position counted from 1 across all loaded
// pages. Texts are shown as plain text and wrap.
struct RowCard {
    enum class Style {
        Title,     // 16 px, medium, black
        Subtitle,  // 14 px, dark grey
        Caption,   // 12 px, grey
    };
    struct Line {
        QString text;
        Style style = Style::Subtitle;
        int gapAfter = 2;  // pixels below the line

        friend bool operator==(const Line&, const Line&) = default;
    };

    // One row of the list is the chosen one (the shop's active discount): a tap
    // on the button is the action RowAction::kChoose. The model reports it as
    // the row's check state, with `name` as the row's accessible name.
    struct Radio {
        bool checked = false;
        QString name;

        friend bool operator==(const Radio&, const Radio&) = default;
    };
    std::optional<Radio> radio;

    bool numbered = true;
    // The circle shows a photo rather than the number: light pink, with the
    // image at `photo` once loaded (RowPhotos), plain when `photo` is empty.
    bool photoCircle = false;
    QUrl photo;
    QList<Line> lines;
    QStringList badges;  // white text on a blue-grey box, under the lines
    QList<RowAction> actions;

    friend bool operator==(const RowCard&, const RowCard&) = default;
};

// What an estimated height needs of a card: its shape and the lengths of its
// texts, not the texts. A list whose cards cost something to build (amounts
// formatted, addresses joined) gives one (PagedList::outline), so rows far from
// the view never build their card; it must match the card's lines and badges.
// A length is the text's as shown on one line (line breaks are left to the
// measuring once the row comes near the view).
struct RowCardOutline {
    struct Line {
        RowCard::Style style = RowCard::Style::Subtitle;
        int gapAfter = 2;
        qsizetype length = 0;
    };
    bool numbered = true;
    bool radio = false;  // a radio button at the start (RowCard::radio)
    int actions = 0;
    QVarLengthArray<Line, 8> lines;
    QVarLengthArray<qsizetype, 2> badges;
};

// Where the parts of a card stand, relative to the top left of its row.
struct RowCardGeometry {
    int height = 0;
    QRect card;
    QRect radio;
    QRect circle;
    QList<QRect> lines;
    QList<QRect> badges;
    QList<QRect> actions;
    // The width the wrapping texts need to stand on one line each: the height
    // holds for every width from here up.
    int naturalTextWidth = 0;
    // The height were no text to wrap (line breaks of the texts kept).
    int unwrappedHeight = 0;
};
