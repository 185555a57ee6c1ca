/*
 * Shows one category's prepaid price list as a single searchable page, with each row priced using
 * the platform margin and the store margin. fetch asks the server for products whenever a read is
 * needed. It asks for the margins and the store record only until they have been read once, then
 * picks the rows that match the search text. Those rows go into a put callback that the list
 * applies to the model. tap checks the account status and the balance against a row's buying
 * price, then opens the top-up screen with the product and both prices.
 */
#include "pages/ppob/daftarhargaprepaid_page.h"

#include <QListView>
#include <QPointer>

#include "models/catalogue_numbers.h"
#include "models/marginppob_model.h"
#include "models/toko_model.h"
#include "models/transaksippobdaftarharga_model.h"
#include "pages/ppob/ppob_categories.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"
#include "widgets/snackbar.h"

DaftarhargaprepaidPage::DaftarhargaprepaidPage(QString category, QWidget* parent)
    : Scaffold(QStringLiteral("Daftar Harga"), Menu::DrawerAndPanel, parent),
      m_category(std::move(category)) {
    setObjectName(QStringLiteral("DaftarhargaprepaidPage"));
    m_model = new PriceListModel;
    PagedListView::Options options;
    options.searchHint = QStringLiteral("Cari Produk");
    options.onTap = [this](int row) { tap(row); };
    options.view = [this](PagedListModel*) {
        auto* view = new QListView;
        view->setItemDelegate(new PriceListDelegate(m_model, view));
        return view;
    };
    m_view = new PagedListView(
        m_model, [this](int, const ListQuery&) { return fetch(); }, std::move(options));
    // A pull to refresh sets the flag, so the next fetch asks the server again instead of only
    // filtering the list already held.
    connect(m_view->controller(), &PagedListController::refreshingChanged, this, [this](bool on) {
        if (on) {
            m_reread = true;
        }
    });
    setContent(m_view);
    m_view->controller()->open();
}

QCoro::Task<std::optional<FetchedPage>> DaftarhargaprepaidPage::fetch() {
    QPointer<DaftarhargaprepaidPage> self(this);
    // The field's text picks the rows, also on a pull (which reloads the list
    // without it).
    const QString text = m_view->controller()->keyword();
    // A read happens on an empty keyword, after a refresh, or while any of the three parts is
    // still missing. For example, typing a keyword after the first full load only filters the
    // cached list and sends no request.
    const bool read = text.isEmpty() || m_reread || !m_list || !m_platformMargin || !m_store;
    // Cleared before any await, so a refresh that starts during this read sets it again for the
    // next fetch.
    m_reread = false;
    if (read) {
        // Side by side; the margins and the store record only until they were read.
        auto products = m_repository.getlisttransaksippobdaftarhargaprepaid(m_category);
        std::optional<QCoro::Task<Result<QList<MarginppobModel>>>> margins;
        if (!m_platformMargin) {
            margins.emplace(m_repository.getlistMarginppob());
        }
        std::optional<QCoro::Task<Result<TokoModel>>> toko;
        if (!m_store) {
            toko.emplace(m_repository.getToko());
        }
        const Result<QList<TransaksippobdaftarhargaModel>> productsRead =
            co_await std::move(products);
        if (!self) {
            co_return std::nullopt;
        }
        // On a failed read the previous list is kept for later filtering, but this fetch still
        // gives no page below.
        if (productsRead) {
            auto list = std::make_shared<PriceList>();
            list->setProducts(productsRead.get());
            m_list = std::move(list);
        }
        if (margins) {
            QCoro::Task<Result<QList<MarginppobModel>>> reading = std::move(*margins);
            const Result<QList<MarginppobModel>> answered = co_await std::move(reading);
            if (!self) {
                co_return std::nullopt;
            }
            if (answered) {
                // A none here leaves the platform margin missing, so the next fetch asks for the
                // margins again.
                m_platformMargin = PpobCategories::platformMargin(*answered, m_category);
            }
        }
        if (toko) {
            QCoro::Task<Result<TokoModel>> reading = std::move(*toko);
            const Result<TokoModel> answered = co_await std::move(reading);
            if (!self) {
                co_return std::nullopt;
            }
            const std::optional<qint64> saldo =
                answered ? CatalogueNumbers::wholeNumber(answered->saldo_ppob) : std::nullopt;
            const std::optional<qint64> margin =
                answered ? CatalogueNumbers::wholeNumber(
                               PpobCategories::storeMargin(*answered, m_category))
                         : std::nullopt;
            // Kept only when both the balance and the margin are whole numbers; otherwise it stays
            // missing, it is read again next time and no page is shown.
            if (saldo && margin) {
                m_store = Store{answered->status_akun, *saldo, *margin};
            }
        }
        if (!productsRead) {
            co_return std::nullopt;
        }
    }
    if (!m_list || !m_platformMargin || !m_store) {
        co_return std::nullopt;
    }
    FetchedPage page;
    // The whole list goes out as page 1 of 1.
    page.page = 1;
    page.maxpage = 1;
    // The rows are chosen now from the keyword read at the start. The list is shared, and the
    // model is guarded so that applying the page after the model is gone does nothing.
    page.put = [model = QPointer<PriceListModel>(m_model), list = m_list, rows = m_list->rows(text),
                platform = *m_platformMargin, store = m_store->margin](bool) {
        if (model) {
            model->show(list, rows, platform, store);
        }
    };
    co_return page;
}

void DaftarhargaprepaidPage::tap(int row) {
    // A tap before the store and margin are known, out of range, or on a header row does nothing.
    if (!m_store || !m_platformMargin || row < 0 || row >= m_model->rowCount() ||
        m_model->isHeader(row)) {
        return;
    }
    const std::optional<PriceListModel::Prices> prices = m_model->prices(row);
    if (!prices) {
        return;
    }
    if (m_store->statusAkun == QLatin1String("2")) {
        Snackbar::failure(this, QStringLiteral("Akun Nonaktif!"));
        return;
    }
    // With a balance of 50000, a buying price of 50000 passes and one of 50001 is refused.
    if (m_store->saldo < prices->beli) {
        Snackbar::failure(this, QStringLiteral("Saldo Kurang dari Total Bayar, Isi Saldo Dulu"));
        return;
    }
    const PriceList::Item& item = m_model->item(row);
    // Both prices are passed as whole-number text.
    Navigator::of(this)->push(Pages::create(QStringLiteral("TopupppobPage"),
                                            {{"buyer_sku_code", item.product.buyer_sku_code},
                                             {"selling_price", QString::number(prices->beli)},
                                             {"selling_price_toko", QString::number(prices->jual)},
                                             {"product", item.product.product_name},
                                             {"category", m_category}}));
}
