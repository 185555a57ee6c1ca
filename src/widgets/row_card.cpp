/*
 * Makes the row actions, each pairing an icon and theme colour with the name the list's handler
 * matches.
 */
#include "widgets/row_card.h"

#include "widgets/theme.h"

RowAction RowAction::edit() {
    return {Icons::Icon::Edit, Theme::blue(), kEdit};
}

RowAction RowAction::remove() {
    return {Icons::Icon::Delete, Theme::failure(), kDelete};
}

// Unlike the others, the caller names it.
RowAction RowAction::copy(const QString& name) {
    return {Icons::Icon::Copy, Theme::blue(), name};
}

RowAction RowAction::view() {
    return {Icons::Icon::Eye, Theme::blue(), kView};
}

RowAction RowAction::editAmber() {
    return {Icons::Icon::Edit, Theme::amber(), kEdit};
}
