/*
 * Builds the paged list for one side. The fetchers, each row's card and the row actions are
 * closures over this page, handed to PagedList and built into m_list. A header label above the
 * list shows headerText plus m_activeName, which reads "-" until getAktif finds the active entry.
 * Choosing a row records it in m_chosenId, redraws the radios and sends the side's activate.
 * Deleting asks first, then marks the row as chosen and sends remove with that id. Both writes go
 * through RecordWrite with the list screen as their target.
 */
#include "pages/diskon/diskonpajak_list.h"

#include <QLabel>
#include <QPointer>

#include "pages/record_write.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"
#include "widgets/painted_look.h"

using DiskonPajak::Entry;
using DiskonPajak::EntryPage;

DiskonPajakList::DiskonPajakList(const DiskonPajak::Side& side, QWidget* parent)
    : Scaffold(side.title, Menu::DrawerAndPanel, parent), m_side(side) {
    PagedList<EntryPage> list;
    list.list = [this](int page) { return m_side.list(m_repository, page); };
    list.search = [this](int page, QString keyword) {
        return m_side.search(m_repository, page, std::move(keyword));
    };
    list.searchHint = side.searchHint;
    list.emptyText = side.emptyText;
    list.card = [this](const Entry& row) {
        RowCard card;
        card.numbered = false;
        // A row's radio is on only when its id equals m_chosenId. Its label is the name, or the id
        // when the name is missing.
        card.radio = RowCard::Radio{row.id == m_chosenId, row.nama.value_or(row.id)};
        card.lines = {{row.nama.value_or(QString()), RowCard::Style::Title, 10},
                      {row.amount, RowCard::Style::Subtitle, 10},
                      {row.kind.value_or(QString()), RowCard::Style::Subtitle, 0}};
        card.actions = {RowAction::edit(), RowAction::remove()};
        return card;
    };
    list.onAction = [this](const Entry& row, const QString& action) {
        if (action == RowAction::kChoose) {
            choose(row.id);
        } else if (action == RowAction::kEdit) {
            // Opens the side's edit screen with the row's id under idKey, e.g. {"id_diskon": id}.
            Navigator::of(this)->push(Pages::create(m_side.editScreen, {{m_side.idKey, row.id}}));
        } else if (action == RowAction::kDelete) {
            // The confirmation may answer after the page is gone; the QPointer guard skips the
            // delete then.
            RecordWrite::confirmDelete(this, [self = QPointer<DiskonPajakList>(this), id = row.id] {
                if (self) {
                    // The row being deleted shows as the chosen one.
                    self->m_chosenId = id;
                    self->m_list->model()->choiceChanged();
                    // remove() reads m_chosenId, which is why the id is stored just above.
                    self->remove();
                }
            });
        }
    };
    list.onAdd = [this] { Navigator::of(this)->push(Pages::create(m_side.addScreen)); };
    m_list = list.build();

    m_header = new QLabel;
    m_header->setObjectName(QStringLiteral("activeHeader"));
    m_header->setTextFormat(Qt::PlainText);
    m_header->setWordWrap(true);
    m_header->setContentsMargins(20, 10, 20, 4);
    PaintedLook::text(m_header, Qt::black, 20, QFont::Bold);
    showHeader();
    m_list->insertAboveList(m_header);
    setContent(m_list);
    getAktif();
}

void DiskonPajakList::showHeader() {
    m_header->setText(m_side.headerText + m_activeName);
}

QCoro::Task<void> DiskonPajakList::getAktif() {
    QPointer<DiskonPajakList> self(this);
    auto reading = m_side.active(m_repository);
    const Result<std::optional<Entry>> active = co_await std::move(reading);
    // None active, a refusal or a failure keeps the name shown ("-" on a new screen).
    if (!self || !active.ok() || !active->has_value() || !(*active)->nama) {
        co_return;
    }
    self->m_activeName = *(*active)->nama;
    self->showHeader();
}

void DiskonPajakList::choose(const QString& id) {
    if (id == m_chosenId) {
        return;  // already the chosen one: nothing to send
    }
    m_chosenId = id;
    // Redraws the radios before the request is sent, so the row shows as chosen at once.
    m_list->model()->choiceChanged();
    activate(id);
}

void DiskonPajakList::activate(const QString& id) {
    // A success shows a fresh list, whose header names the new active entry; a
    // failure leaves the radio on the row.
    RecordWrite::Options options;
    // This write runs without a loading indicator.
    options.loading = false;
    RecordWrite::run<WriteResult>(
        this,
        [repository = m_repository, activate = m_side.activate, id]() mutable {
            return activate(repository, id);
        },
        RecordWrite::kSave, m_side.listScreen, {}, options);
}

void DiskonPajakList::remove() {
    RecordWrite::run<WriteResult>(
        this,
        [repository = m_repository, remove = m_side.remove, id = m_chosenId]() mutable {
            return remove(repository, id);
        },
        RecordWrite::kDelete, m_side.listScreen);
}
