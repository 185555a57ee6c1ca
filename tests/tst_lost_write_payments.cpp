// Every road that posts money (the pads, QRIS, the sale's store-credit entry,
// PPOB sales, balance top-ups), the cart addition and the PIN against every
// server variant and every way an answer goes wrong, before or after the
// server stored it (the table: support/lost_write_table.h). Beside it, the
// sales read by their day: a sale landing mid-list, an equal sale listed
// before it, the sale found again for its entry; the entry a sale could not
// carry, held by its alert on every way back; the pad after its entry's
// outcome was open; additions to the cart one at a time.

#include "lost_write_table.h"

using namespace LostWrites;

class TestLostWritePayments : public Table {
    Q_OBJECT

private slots:
    void initTestCase() { setUpTable(); }
    void init() { initCell(); }
    void cleanup() { cleanupCell(); }
    void cleanupTestCase() { tearDownTable(); }

    // First, while the day holds few sales of this program's own.
    void saleLandsMidList() { Table::saleLandsMidList(); }

    void lostCreditSale_data() { Table::lostCreditSale_data(); }
    void lostCreditSale() { Table::lostCreditSale(); }

    void entryAlertLinksSale_data() { Table::entryAlertLinksSale_data(); }
    void entryAlertLinksSale() { Table::entryAlertLinksSale(); }

    void padAfterEntryUnknown() { Table::padAfterEntryUnknown(); }

    void entryAlertWaits_data() { Table::entryAlertWaits_data(); }
    void entryAlertWaits() { Table::entryAlertWaits(); }

    void everyPaymentEveryServer_data() { table(Road::Cash, Road::Pin); }
    void everyPaymentEveryServer() { cell(); }

    void entryAlertStaysOnBack_data() { Table::entryAlertStaysOnBack_data(); }
    void entryAlertStaysOnBack() { Table::entryAlertStaysOnBack(); }

    void additionsOneAtATime_data() { Table::additionsOneAtATime_data(); }
    void additionsOneAtATime() { Table::additionsOneAtATime(); }
};

QTEST_MAIN(TestLostWritePayments)
#include "tst_lost_write_payments.moc"
