// The statement table without a window: the account and note cells by row kind, the filter's
// three tests together, the summary and chain counts, and the model's roles and repaint of one
// row; a model of 10,000 rows fills and filters without an item per cell.
#include "Arayuz/ekstre/ekstre_tablosu.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/kosul.h"

#include <QSignalSpy>
#include <QtTest/QtTest>

#include <functional>

using namespace arayuz::ekran_sonuc;
namespace b = arayuz::bicim;
namespace ba = cekirdek::banka_akis;

namespace {

// A decided row, or a pending one, or one booked by the other account.
EkstreSatiri satir(const QString& aciklama, double tutar, const QString& tur = QStringLiteral("karar"),
                   const QString& pi = QStringLiteral("PI"), bool ilk_kez = false) {
    // Fields not passed in are the same for every row: date 3 April 2026 10:00, balance 1000 and,
    // by default, the fingerprint PI. Two rows built with the default therefore share a
    // fingerprint, so a test that groups or matches by it has to pass its own.
    EkstreSatiri s;
    s.tarih = QDateTime(QDate(2026, 4, 3), QTime(10, 0));
    s.aciklama = aciklama;
    s.belge_turu = QStringLiteral("BN");
    s.tutar = tutar;
    s.bakiye = 1000.0;
    s.pi = pi;
    s.ilk_kez = ilk_kez;
    // Any text other than "bekleyen" or "atlandi" ends in the last branch and gives a decided row,
    // so a misspelt kind would not fail here.
    if (tur == u"bekleyen") {
        s.bekleyen = true;
        s.hesap = QStringLiteral("329.01.9999");
        s.hesap_adi = QStringLiteral("BEKLEYEN HAREKETLER");
        s.kural = QStringLiteral("VARSAYILAN");
        s.notlar = QStringLiteral("Karar verilmedi — bekleyen hesapta");
        s.not_turu = QStringLiteral("bekleyen");
    } else if (tur == u"atlandi") {
        // This text is what the account cell shows between "↔ " and " fişinde işlendi". Rule,
        // account name and note are not set for this kind.
        s.atlandi = QStringLiteral("102.01.002 · 30042026-02");
        s.hesap = QStringLiteral("102.01.002");
    } else {
        s.hesap = QStringLiteral("770.01");
        // The spaces around the name are deliberate. The expected cell text has exactly two spaces
        // between code and name and none at the end, so hesap_hucresi must trim the name before
        // joining.
        s.hesap_adi = QStringLiteral(" Genel Yönetim Giderleri ");
        s.kural = QStringLiteral("K5 Banka masrafı (ÜCRET)");
        s.notlar = QStringLiteral("Yapay Zeka Karar Verdi");
        s.not_turu = QStringLiteral("program");
    }
    return s;
}

// The leading space has the same purpose as the padded name in satir: "329.01.9999  BEKLEYEN
// HAREKETLER" is expected with two spaces, not three.
const HesapCifti GECICI{QStringLiteral("329.01.9999"), QStringLiteral(" BEKLEYEN HAREKETLER")};

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the slot with the same name. The class holds no fields, so every test builds its own
// rows and models and the order of the slots does not matter.
class TstEkstreTablosu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each case gives the row's kind and fingerprint plus the two outside states, temporary
    // confirmation and unsaved decision, then the expected text, colour and start of the tooltip.
    // The first case has an unsaved decision and still gets the transfer colour, so being booked
    // by the other account takes precedence.
    void hesap_hucreleri_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("pi");
        QTest::addColumn<bool>("gecici");
        QTest::addColumn<bool>("bekliyor");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("renk");
        QTest::addColumn<QString>("ipucu_basi");
        QTest::newRow("karşı bankada") << "atlandi" << "PI" << false << true
                                       << "↔ 102.01.002 · 30042026-02 fişinde işlendi" << b::RENK_NOT_VIRMAN
                                       << "Bankalar arası virman — KARŞI HESAPTA İŞLENDİ.";
        QTest::newRow("geçici onaylı") << "bekleyen" << "PI" << true << false << "329.01.9999  BEKLEYEN HAREKETLER"
                                       << b::RENK_UYARI << "Kural bulunamadı — geçici hesaba düşer";
        QTest::newRow("bekleyen") << "bekleyen" << "PI" << false << false << "—" << b::RENK_UYARI
                                  << "Kural bulunamadı, geçici hesaba düştü — çift tıkla";
        // Differs from the case before it only in the empty fingerprint, which is enough to change
        // the tooltip; text and colour stay the same.
        QTest::newRow("bekleyen, izsiz") << "bekleyen" << "" << false << false << "—" << b::RENK_UYARI
                                         << "Kural bulunamadı, geçici hesaba düştü. Çift tık";
        // Same row as the next case with only the unsaved flag turned on: the text is unchanged,
        // while the cell gains a colour and the tooltip speaks of saving instead of the rule.
        QTest::newRow("kaydedilmemiş") << "karar" << "PI" << false << true << "770.01  Genel Yönetim Giderleri"
                                       << b::RENK_BORC << "'Kaydet ve Hafızaya Al' ile kalıcılaşır";
        QTest::newRow("kural kararı") << "karar" << "PI" << false << false << "770.01  Genel Yönetim Giderleri"
                                      << "" << "Karar: K5 Banka masrafı (ÜCRET)\nÇift tık";
    }
    void hesap_hucreleri() {
        QFETCH(QString, tur);
        QFETCH(QString, pi);
        QFETCH(bool, gecici);
        QFETCH(bool, bekliyor);
        EkstreSatiri s = satir(QStringLiteral("HESAP İŞLETİM ÜCRETİ"), -25, tur, pi);
        const HucreGorunumu g = hesap_hucresi(s, gecici, bekliyor, GECICI);
        QTEST(g.metin, "metin");
        QFETCH(QString, renk);
        // An empty colour column means the cell sets no colour, which is compared as an invalid
        // QColor.
        QCOMPARE(g.renk, renk.isEmpty() ? QColor() : QColor(renk));
        QFETCH(QString, ipucu_basi);
        // Only the start of the tooltip is compared, so the text after it may change freely; on
        // failure the whole tooltip is printed.
        QVERIFY2(g.ipucu.startsWith(ipucu_basi), qPrintable(g.ipucu));
        // kod must be true exactly when the cell shows something other than the dash, including
        // the "↔" text of a row booked elsewhere.
        QCOMPARE(g.kod, g.metin != u"—");
    }

    // A transfer booked here is bold violet with its own tooltip; a saved summary's row without
    // a label reads "Karar: —".
    void virman_ve_etiketsiz() {
        // The row keeps its ordinary account 770.01 and its rule; changing the note kind to
        // "virman" is what makes the cell bold and violet. The note tooltip is empty, so the
        // general transfer sentence is expected.
        EkstreSatiri v = satir(QStringLiteral("HAVALE"), 100);
        v.not_turu = QStringLiteral("virman");
        v.not_ipucu = {};
        const HucreGorunumu g = hesap_hucresi(v, false, false, GECICI);
        QVERIFY(g.kalin);
        QCOMPARE(g.renk, QColor(b::RENK_NOT_VIRMAN));
        QCOMPARE(g.ipucu, QStringLiteral("Bankalar arası virman."));
        EkstreSatiri k = satir(QStringLiteral("KIRA"), -100);
        k.kural.clear();
        QVERIFY(hesap_hucresi(k, false, false, GECICI).ipucu.startsWith(QStringLiteral("Karar: —\n")));
    }

    // The note cell: the row's own, the temporary confirmation's, or the role note of a pending
    // row that asks for it.
    void not_hucreleri() {
        const EkstreSatiri p = satir(QStringLiteral("SGK PRIM"), -10, QStringLiteral("bekleyen"));
        QVERIFY(rol_notu_sorulur(p));
        // With no role note given, the row's own note serves as both text and tooltip. The calls
        // below keep the same row and change only the arguments.
        HucreGorunumu g = not_hucresi(p, false);
        QCOMPARE(g.metin, p.notlar);
        QCOMPARE(g.ipucu, p.notlar);
        QCOMPARE(g.renk, QColor(b::RENK_UYARI));
        // The pair is text first, tooltip second, and it replaces both parts of the row's own
        // note.
        g = not_hucresi(p, false, std::pair{QStringLiteral("Ortak hesap kaydedilmemiş — SGK"), QStringLiteral("ipucu")});
        QCOMPARE(g.metin, QStringLiteral("Ortak hesap kaydedilmemiş — SGK"));
        QCOMPARE(g.ipucu, QStringLiteral("ipucu"));
        g = not_hucresi(p, true);
        QCOMPARE(g.metin, QStringLiteral("Kullanıcı geçici hesaba bıraktı — bu koşuda"));
        QCOMPARE(g.renk, QColor(b::RENK_UYARI));
        const EkstreSatiri k = satir(QStringLiteral("KIRA"), -10);
        QVERIFY(!rol_notu_sorulur(k));
        // A role note passed for a decided row is ignored, so not_hucresi checks the row itself
        // and does not rely on the caller having asked rol_notu_sorulur first.
        g = not_hucresi(k, false, std::pair{QStringLiteral("rol"), QStringLiteral("x")});
        QCOMPARE(g.metin, k.notlar);
        QCOMPARE(g.renk, QColor(b::RENK_NOT_PROGRAM));
    }

    // The three tests over a small listing: which rows each filter shows.
    void suzgec_data() {
        QTest::addColumn<QString>("kip");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("ara");
        QTest::addColumn<QString>("ara2");
        QTest::addColumn<QString>("kural");
        QTest::addColumn<QList<int>>("gorunen");
        QTest::addColumn<QString>("ipucu");
        // 0 decided +500, 1 pending -25, 2 pending confirmed -25, 3 booked elsewhere +125000,
        // 4 decided first seen -12.50 with an unsaved decision.
        QTest::newRow("tümü") << "tumu" << "icerir" << "" << "" << "" << QList<int>{0, 1, 2, 3, 4} << "";
        // Row 2 is pending too, but its temporary confirmation takes it out of this filter and
        // into the next one, so no row appears in both.
        QTest::newRow("boş olanlar") << "bekleyen" << "icerir" << "" << "" << "" << QList<int>{1} << "";
        QTest::newRow("geçici") << "gecici" << "icerir" << "" << "" << "" << QList<int>{2} << "";
        QTest::newRow("ilk kez") << "ilk_kez" << "icerir" << "" << "" << "" << QList<int>{4} << "";
        // Recognised means neither pending nor booked elsewhere; row 4 counts although its
        // decision is unsaved and it is seen for the first time.
        QTest::newRow("tanınan") << "taninan" << "icerir" << "" << "" << "" << QList<int>{0, 4} << "";
        QTest::newRow("değiştirilen") << "karar" << "icerir" << "" << "" << "" << QList<int>{4} << "";
        QTest::newRow("karşı bankada") << "atlandi" << "icerir" << "" << "" << "" << QList<int>{3} << "";
        // This is the condition type, not the mode: it takes both pending rows, whether confirmed
        // or not, and leaves out row 3, which is booked elsewhere.
        QTest::newRow("boş ise") << "tumu" << "bos" << "" << "" << "" << QList<int>{1, 2} << "";
        // The spaces are trimmed and the letters folded, so "isletim" finds "HESAP İŞLETİM
        // ÜCRETİ".
        QTest::newRow("içerir, Türkçe harfsiz") << "tumu" << "icerir" << "  isletim " << "" << "" << QList<int>{1, 2} << "";
        QTest::newRow("ile başlar") << "tumu" << "baslar" << "hesap" << "" << "" << QList<int>{1, 2} << "";
        // Text that cannot be read as an amount switches the condition off: all rows stay visible
        // and the hint says what to type. A range with a single bound below behaves the same way.
        QTest::newRow("eşit abc") << "tumu" << "esit" << "abc" << "" << "" << QList<int>{0, 1, 2, 3, 4}
                                  << "tutar girin — ör. 1.234,56";
        QTest::newRow("eşit") << "tumu" << "esit" << "-25,00" << "" << "" << QList<int>{1, 2} << "";
        QTest::newRow("arasında tek sınır") << "tumu" << "arasinda" << "-30" << "" << "" << QList<int>{0, 1, 2, 3, 4}
                                            << "iki tutar girin (alt ve üst sınır)";
        // Amounts are compared with their sign. Between -30 and -10 lie -25, -25 and -12.50; 500
        // and 125000 are outside.
        QTest::newRow("arasında") << "tumu" << "arasinda" << "-30" << "-10" << "" << QList<int>{1, 2, 4} << "";
        // Sign counts here as well: -25 is not greater than 10, although its size is.
        QTest::newRow("büyük 10") << "tumu" << "buyuk" << "10" << "" << "" << QList<int>{0, 3} << "";
        QTest::newRow("kural anahtarı iki harf") << "tumu" << "icerir" << "" << "" << "ÜC" << QList<int>{0, 1, 2, 3, 4} << "";
        // Rows 0 and 4 carry the rule label "K5 Banka masrafı (ÜCRET)" and are still not shown, so
        // the rule key is looked up in the description and not in the label.
        QTest::newRow("kural anahtarı") << "tumu" << "icerir" << "" << "" << "ücret" << QList<int>{1, 2} << "";
        // HAVALE occurs only in the description of row 3. That row is booked elsewhere, so the
        // result is empty.
        QTest::newRow("kural anahtarı karşı bankayı almaz") << "tumu" << "icerir" << "" << "" << "HAVALE" << QList<int>{}
                                                           << "";
    }
    void suzgec() {
        QFETCH(QString, kip);
        QFETCH(QString, tip);
        QFETCH(QString, ara);
        QFETCH(QString, ara2);
        QFETCH(QString, kural);
        // The order of this list is fixed: the expected row numbers and the flags given to gorunur
        // below refer to positions in it.
        const QList<EkstreSatiri> L{
            satir(QStringLiteral("MAAŞ ÖDEMESİ"), 500), satir(QStringLiteral("HESAP İŞLETİM ÜCRETİ"), -25, "bekleyen"),
            satir(QStringLiteral("HESAP İŞLETİM ÜCRETİ"), -25, "bekleyen"),
            satir(QStringLiteral("HAVALE GELEN VİRMAN"), 125000, "atlandi"),
            satir(QStringLiteral("KIRTASİYE"), -12.5, "karar", QStringLiteral("KIRTASIYE"), true)};
        EkstreSuzgec f;
        f.kip = kip;
        f.tip = tip;
        // The search text is prepared both as a folded key and as an amount, whatever the
        // condition type; tip decides which of them the filter uses.
        f.anahtar = cekirdek::firma::arama_anahtari(ara.trimmed());
        f.a1 = cekirdek::kosul::tutar_coz(ara);
        f.a2 = cekirdek::kosul::tutar_coz(ara2);
        const QString k = cekirdek::firma::arama_anahtari(kural.trimmed());
        // The three letter minimum is applied here, before the filter sees the key. "ÜC" has two
        // letters, so the key becomes empty and no row is held back by it.
        f.kural_anahtari = k.size() >= 3 ? k : QString();
        QList<int> gorunen;
        // Row 2 plays the confirmed temporary row and row 4 the one with an unsaved decision. Both
        // states are passed in from outside because the row itself does not hold them.
        for (int r = 0; r < L.size(); ++r)
            if (f.gorunur(L[r], cekirdek::firma::arama_anahtari(L[r].aciklama), r == 2, r == 4)) gorunen << r;
        QTEST(gorunen, "gorunen");
        // The hint comes from the same parsed amounts the filter was given, so the message and the
        // visible rows are checked against one input.
        QTEST(cekirdek::kosul::arama_ipucu(tip, ara.trimmed(), f.a1, f.a2), "ipucu");
    }

    // Counts over a listing, then the chain counts from three sources: a result with a listing,
    // one with only the run's totals, and an empty one.
    void sayilar() {
        QList<EkstreSatiri> L;
        // Rows 0 to 9 are pending, 10 to 14 booked elsewhere and the other 85 decided, so
        // recognised is 100 - 10 - 5 = 85.
        for (int i = 0; i < 100; ++i)
            L << satir(QStringLiteral("X"), 1, i < 10 ? QStringLiteral("bekleyen") : i < 15 ? QStringLiteral("atlandi") : QStringLiteral("karar"));
        const EkstreSayilari n = ekstre_sayilari(L);
        QCOMPARE(n.taninan(), 85);
        QCOMPARE(ekstre_ozet_metni(n), QStringLiteral("100 hareket · 85 tanındı · 10 hesap bekliyor · 5 karşı bankada yazıldı"));
        // With no row booked elsewhere the last part of the sentence is dropped, while a pending
        // count of zero is still written out.
        QCOMPARE(ekstre_ozet_metni({24, 0, 0}), QStringLiteral("24 hareket · 24 tanındı · 0 hesap bekliyor"));

        ba::AktarimSonucu S;
        S.ekstre_dokumu = L;
        // Deliberately different from the 100 rows of the listing: the expected read count is 100,
        // so the listing is used when there is one.
        S.hareket_sayisi = 95;
        auto z = zincir_sayilari(S);
        QVERIFY(z);
        QCOMPARE((QList<int>{z->okundu, z->atandi, z->tanimlanacak}), (QList<int>{100, 85, 10}));
        QVERIFY(!z->denetim_var);

        ba::AktarimSonucu T;
        // Without a listing the counts come from the run: read is 40 + 3 skipped transfers = 43,
        // to be defined is 4, and assigned is 40 - 4 = 36.
        T.hareket_sayisi = 40;
        T.virman_atlanan.resize(3);
        T.bekleyenler.resize(4);
        // An audit with zero errors still counts as present; denetim_var tells whether there was
        // one, not how it ended.
        T.kayit_denetim = altyapi::Json{{"hata", 0}, {"uyari", 2}};
        z = zincir_sayilari(T);
        QVERIFY(z);
        QCOMPARE((QList<int>{z->okundu, z->atandi, z->tanimlanacak}), (QList<int>{43, 36, 4}));
        QVERIFY(z->denetim_var);

        ba::AktarimSonucu U;
        // An empty result gives no value at all, which callers can tell apart from a chain of
        // zeros.
        QVERIFY(!zincir_sayilari(U));
        U.bekleyenler.resize(7);  // more pending than read: assigned stays 0
        U.hareket_sayisi = 3;
        QCOMPARE(zincir_sayilari(U)->atandi, 0);
    }

    // One pending count for every text: the listing's pending rows when there is a listing,
    // the run's pending movements without one; the pending list follows the listing, each row
    // keeping its run entry (and candidates) where fingerprint, date and amount match.
    void bekleyen_sayisi_ve_listesi() {
        ba::AktarimSonucu S;
        S.bekleyenler.resize(6);
        QCOMPARE(bekleyen_sayisi(S), 6);
        // The first two rows share fingerprint and date and differ only in amount, so the amount
        // alone decides which of them a run entry belongs to.
        S.ekstre_dokumu << satir(QStringLiteral("ÜCRET"), -25, QStringLiteral("bekleyen"), QStringLiteral("UCRET"))
                        << satir(QStringLiteral("ÜCRET"), -30, QStringLiteral("bekleyen"), QStringLiteral("UCRET"))
                        << satir(QStringLiteral("VİRMAN"), 100, QStringLiteral("atlandi"))
                        << satir(QStringLiteral("MAAŞ"), 500)
                        << satir(QStringLiteral("YENİ"), -7, QStringLiteral("bekleyen"), QStringLiteral("YENI"));
        S.ekstre_dokumu[2].bekleyen = true;  // booked by the other account: never pending
        // Rows 0, 1 and 4 are counted. The six entries of the run no longer matter once there is a
        // listing.
        QCOMPARE(bekleyen_sayisi(S), 3);

        ba::BekleyenHareket a;
        a.tarih = S.ekstre_dokumu[1].tarih;
        a.tutar = -30;
        a.parmak_izi = QStringLiteral("UCRET");
        a.evrak_no = QStringLiteral("E2");
        a.adaylar.resize(2);
        // This copy differs from a only in its fingerprint, which no pending row has. It stands
        // first in the list below, so matching by position would give a wrong result; it must
        // simply drop out.
        ba::BekleyenHareket karar = a;  // its row has been decided since
        karar.parmak_izi = QStringLiteral("MAAS");
        const QList<ba::BekleyenHareket> l = bekleyen_listesi({karar, a}, S.ekstre_dokumu);
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[0].tutar, -25.0);  // no entry matches: made from the row
        QVERIFY(l[0].adaylar.isEmpty());
        QCOMPARE(l[0].parmak_izi, QStringLiteral("UCRET"));
        QCOMPARE(l[1].evrak_no, QStringLiteral("E2"));  // its own entry, candidates kept
        QCOMPARE(l[1].adaylar.size(), 2);
        QCOMPARE(l[2].aciklama, QStringLiteral("YENİ"));
        // Once rows 0 and 1 are decided, only YENİ is left, and the entry a disappears with its
        // row although it is still passed in.
        S.ekstre_dokumu[0].bekleyen = S.ekstre_dokumu[1].bekleyen = false;
        QCOMPARE(bekleyen_listesi({karar, a}, S.ekstre_dokumu).size(), 1);
        QCOMPARE(bekleyen_sayisi(S), 1);
    }

    // Roles of the model; one row's repaint is one change notice over its cells; a saved
    // summary's balance is "—".
    void model() {
        auto S = std::make_shared<ba::AktarimSonucu>();
        S->varsayilan_hesap = GECICI;
        S->ekstre_dokumu << satir(QStringLiteral("MAAŞ"), 500) << satir(QStringLiteral("ÜCRET"), -25, "bekleyen");
        S->ekstre_dokumu[1].bakiye.reset();
        EkstreModeli m;
        // The model receives a function that reads this set by reference, so later changes to the
        // set reach the model without another kur.
        QSet<int> gecici;
        m.kur(S, [&](int r) { return gecici.contains(r); });
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.columnCount(), 7);
        QCOMPARE(m.headerData(E_NOT, Qt::Horizontal).toString(), QStringLiteral("Notlar"));
        QCOMPARE(m.data(m.index(0, E_TARIH)).toString(), QStringLiteral("03.04.2026"));
        QCOMPARE(m.data(m.index(0, E_TUTAR)).toString(), QStringLiteral("500,00"));
        // The colour follows the sign: 500 gets RENK_BORC and -25 gets RENK_ALACAK.
        QCOMPARE(m.data(m.index(0, E_TUTAR), Qt::ForegroundRole).value<QColor>(), QColor(b::RENK_BORC));
        QCOMPARE(m.data(m.index(1, E_TUTAR), Qt::ForegroundRole).value<QColor>(), QColor(b::RENK_ALACAK));
        QCOMPARE(m.data(m.index(1, E_TUTAR), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(m.data(m.index(1, E_BAKIYE)).toString(), QStringLiteral("—"));
        QCOMPARE(m.data(m.index(1, E_BAKIYE), Qt::ToolTipRole).toString(), BAKIYE_YOK_IPUCU);
        QCOMPARE(m.data(m.index(0, E_ACIKLAMA), Qt::ToolTipRole).toString(), QStringLiteral("MAAŞ"));
        // The description cell is flagged editable, so a view can open an editor in it, yet
        // setData refuses the text and the shared listing stays as it was.
        QVERIFY(m.flags(m.index(0, E_ACIKLAMA)) & Qt::ItemIsEditable);
        QVERIFY(!(m.flags(m.index(0, E_HESAP)) & Qt::ItemIsEditable));
        QVERIFY(!m.setData(m.index(0, E_ACIKLAMA), QStringLiteral("başka")));
        QCOMPARE(S->ekstre_dokumu[0].aciklama, QStringLiteral("MAAŞ"));
        QVERIFY(!m.data(m.index(0, E_HESAP), Qt::ForegroundRole).isValid());

        QSignalSpy degisti(&m, &QAbstractItemModel::dataChanged);
        m.bekliyor_yaz(0, true);
        // One signal must cover the row up to the note column, since an unsaved decision changes
        // more than one cell; a signal per cell would raise the count.
        QCOMPARE(degisti.size(), 1);
        QCOMPARE(degisti[0][0].toModelIndex().row(), 0);
        QCOMPARE(degisti[0][1].toModelIndex().column(), E_NOT);
        QCOMPARE(m.data(m.index(0, E_HESAP), Qt::ForegroundRole).value<QColor>(), QColor(b::RENK_BORC));
        // The set is changed outside the model, which emits nothing by itself, so satir_degisti
        // has to follow for views to repaint the row.
        gecici << 1;
        m.satir_degisti(1);
        QCOMPARE(m.data(m.index(1, E_HESAP)).toString(), QStringLiteral("329.01.9999  BEKLEYEN HAREKETLER"));
        QCOMPARE(m.data(m.index(1, E_NOT)).toString(), QStringLiteral("Kullanıcı geçici hesaba bıraktı — bu koşuda"));
        m.bosalt();
        QCOMPARE(m.rowCount(), 0);
        // Row 0 was marked unsaved above. After bosalt the mark must be gone, and asking about a
        // row that no longer exists answers false.
        QVERIFY(!m.bekliyor(0));
    }

    // The same template over an analysis's rows: its own headers, no colour by sign, the date in
    // the code font, an empty balance empty; an edit of a description is kept by the model only,
    // and writing the row's own text back ends it.
    void oneri_modeli() {
        namespace on = cekirdek::oneri;
        // The model is handed the address of this list. Being declared before the model, the list
        // is destroyed after it.
        QList<on::EkstreSatiri> l(2);
        l[0].tarih = QDateTime(QDate(2026, 4, 3), QTime(0, 0));
        l[0].aciklama = QStringLiteral("KİRA NİSAN");
        l[0].tutar = -900;
        l[0].bakiye = 100.0;
        l[1].aciklama = QStringLiteral("EFT GELEN");
        l[1].tutar = 50;
        const QStringList B{"A", "B", "C", "D", "E", "F", "G"};
        OneriModeli m(B);
        m.kur(&l);
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.headerData(6, Qt::Horizontal).toString(), QStringLiteral("G"));
        QCOMPARE(m.data(m.index(0, E_TARIH), Qt::FontRole).value<QFont>().family(), b::kod_yazitipi().family());
        QVERIFY(!m.data(m.index(0, E_TUTAR), Qt::ForegroundRole).isValid());
        QCOMPARE(m.data(m.index(0, E_TUTAR)).toString(), QStringLiteral("-900,00"));
        QCOMPARE(m.data(m.index(0, E_BAKIYE)).toString(), QStringLiteral("100,00"));
        QVERIFY(m.data(m.index(1, E_BAKIYE)).toString().isEmpty());

        // Account cell and row colour are written into this model from outside; the colour then
        // shows in the description cell of that row.
        m.hesap_yaz(1, {QStringLiteral("—"), QStringLiteral("ipucu")});
        m.satir_rengi_yaz(1, QColor(b::RENK_UYARI));
        QCOMPARE(m.data(m.index(1, E_HESAP)).toString(), QStringLiteral("—"));
        QCOMPARE(m.data(m.index(1, E_ACIKLAMA), Qt::ForegroundRole).value<QColor>(), QColor(b::RENK_UYARI));

        QSignalSpy degisti(&m, &QAbstractItemModel::dataChanged);
        // An accepted edit gives one change signal and a new display text, while the tooltip and
        // the list itself keep the original description.
        QVERIFY(m.setData(m.index(0, E_ACIKLAMA), QStringLiteral("KİRA")));
        QCOMPARE(degisti.size(), 1);
        QCOMPARE(m.data(m.index(0, E_ACIKLAMA)).toString(), QStringLiteral("KİRA"));
        QCOMPARE(m.data(m.index(0, E_ACIKLAMA), Qt::ToolTipRole).toString(), QStringLiteral("KİRA NİSAN"));
        QCOMPARE(m.gorunen_aciklama(0), QStringLiteral("KİRA"));
        QCOMPARE(l[0].aciklama, QStringLiteral("KİRA NİSAN"));
        QVERIFY(!m.setData(m.index(0, E_HESAP), QStringLiteral("x")));
        QVERIFY(m.setData(m.index(0, E_ACIKLAMA), QStringLiteral("KİRA NİSAN")));
        QVERIFY(!m.aciklama_duzenlendi(0));
        m.setData(m.index(1, E_ACIKLAMA), QStringLiteral("başka"));
        m.kur(&l);  // a new listing forgets the edits
        QCOMPARE(m.gorunen_aciklama(1), QStringLiteral("EFT GELEN"));
    }

    // The fingerprint index answers as the row-by-row functions do, after one pass and after
    // any change followed by a refresh of the fingerprints it touched: the same multi-account
    // fingerprints, the same rule-route set, the same candidates in the same order.
    void iz_dizini() {
        QList<EkstreSatiri> L;
        // An empty account or rule means "keep what satir set for this kind"; passing {} does not
        // clear the field.
        const auto ekle = [&](const QString& pi, const QString& aciklama, const QString& tur, const QString& hesap,
                              const QString& kural) {
            EkstreSatiri s = satir(aciklama, -5, tur, pi);
            if (!hesap.isEmpty()) s.hesap = hesap;
            if (!kural.isEmpty()) s.kural = kural;
            L << s;
        };
        const QString cari = QStringLiteral("K1 cari (ACME)"), benzer = QStringLiteral("Ö öğrenilmiş~benzer (KIRA)");
        ekle(QStringLiteral("ACME ODEME"), QStringLiteral("ACME ODEME 1"), QStringLiteral("karar"), QStringLiteral("120.01"), cari);
        ekle(QStringLiteral("KIRA"), QStringLiteral("KIRA 1"), QStringLiteral("karar"), QStringLiteral("770.02"), benzer);
        ekle(QStringLiteral("ACME ODEME"), QStringLiteral("ACME ODEME 2"), QStringLiteral("karar"), QStringLiteral("120.02"), cari);
        ekle(QStringLiteral("KIRA"), QStringLiteral("KIRA 1"), QStringLiteral("karar"), QStringLiteral("770.02"), benzer);
        ekle(QStringLiteral("ACME ODEME"), QStringLiteral("ACME ODEME 3"), QStringLiteral("atlandi"), {}, {});
        // TAHSILAT ends up in both results: its fingerprint does not tell its two descriptions
        // apart, so it takes the rule route, and it has one decided account, 770.01, so it is
        // still a candidate. The account of the pending row after it does not count as a second
        // one.
        ekle(QStringLiteral("TAHSILAT"), QStringLiteral("TAHSILAT 100"), QStringLiteral("karar"), {}, benzer);
        ekle(QStringLiteral("TAHSILAT"), QStringLiteral("TAHSILAT 200"), QStringLiteral("bekleyen"), {}, {});
        // A row with an empty fingerprint must be left out everywhere; otherwise all such rows
        // would be treated as one group.
        ekle({}, QStringLiteral("123"), QStringLiteral("bekleyen"), {}, {});
        ekle(QStringLiteral("BETA A"), QStringLiteral("BETA A"), QStringLiteral("karar"), QStringLiteral("120.03"),
             QStringLiteral("K1 cari (GAMA)"));  // the matched word is not in the fingerprint
        // Row numbers of the whole listing, taken once. The later changes edit rows in place, so
        // the numbers hold until the append at the end, after which dizinden is not called.
        QList<int> hepsi;
        for (int r = 0; r < L.size(); ++r) hepsi << r;
        // What the row-by-row functions say, in listing order.
        const auto beklenen = [&] {
            // The result is flattened to text for comparison: first the sorted rule route
            // fingerprints joined by commas, then one "fingerprint=account" entry per candidate.
            QStringList l;
            QSet<QString> kural_yolu;
            QStringList adaylar;
            QHash<QString, HesapCifti> cift;
            for (const EkstreSatiri& s : L) {
                if (s.pi.isEmpty()) continue;
                if (pi_cok_hesapli(s.pi, L) || cekirdek::oneri::pi_ayirt_etmiyor(s.pi, L)) kural_yolu << s.pi;
                if (!hafiza_adayi_olabilir(s) || pi_cok_hesapli(s.pi, L)) continue;
                // The first qualifying row fixes the candidate's place in the order, while the
                // insert after it overwrites the account, so the last qualifying row decides the
                // account.
                if (!cift.contains(s.pi)) adaylar << s.pi;
                cift.insert(s.pi, {s.hesap, s.hesap_adi});
            }
            QStringList k(kural_yolu.cbegin(), kural_yolu.cend());
            // QSet has no defined order, so the names are sorted before they are compared.
            k.sort();
            l << k.join(u',');
            for (const QString& pi : adaylar) l << pi + u'=' + cift[pi].first;
            return l;
        };
        // Gives the same format as beklenen, but read from the index. It also checks
        // kural_yolu_izleri against the index on the way.
        const auto dizinden = [&](const IzDizini& d) {
            QStringList l;
            const QSet<QString> izler = kural_yolu_izleri(L, hepsi);
            QStringList k;
            for (const EkstreSatiri& s : L)
                if (!s.pi.isEmpty() && (d.cok_hesapli(s.pi) || d.ayirt_etmiyor(s.pi, L)) && !k.contains(s.pi)) k << s.pi;
            k.sort();
            QStringList k2(izler.cbegin(), izler.cend());
            k2.sort();
            // A disagreement is returned as a text of its own, which cannot equal the expected
            // list, so the comparison fails and prints the differing set.
            if (k != k2) return QStringList{QStringLiteral("kural_yolu_izleri: ") + k2.join(u',')};
            l << k.join(u',');
            for (const auto& [ilk, pi] : d.aday_sirasi()) l << pi + u'=' + d.aday(pi)->cift.first;
            // A wrong candidate count adds an extra entry, which makes the comparison fail without
            // a separate check.
            if (d.aday_sayisi() != int(d.aday_sirasi().size())) l << QStringLiteral("sayı");
            return l;
        };
        IzDizini d;
        d.kur(L);
        QVERIFY(d.gecerli(L));
        QCOMPARE(dizinden(d), beklenen());
        // The literal result keeps the comparison above from passing merely because both sides are
        // equally empty. ACME ODEME is missing among the candidates because its rows 0 and 2 have
        // different accounts.
        QCOMPARE(beklenen(), (QStringList{QStringLiteral("ACME ODEME,TAHSILAT"), QStringLiteral("KIRA=770.02"),
                                          QStringLiteral("TAHSILAT=770.01")}));
        // The row list holds every row with the fingerprint, including row 4, which is booked
        // elsewhere.
        QCOMPARE(d.satirlar(QStringLiteral("ACME ODEME")), (QList<int>{0, 2, 4}));
        // Changes to rows, each followed by the refresh of the fingerprints it touched.
        const auto degistir = [&](int r, const std::function<void(EkstreSatiri&)>& f) {
            // The row is changed first and the index refreshed afterwards, because tazele reads
            // the new state from L. None of the changes touches the fingerprint, so refreshing one
            // is enough.
            f(L[r]);
            d.tazele(L[r].pi, L);
        };
        degistir(2, [](EkstreSatiri& s) { s.hesap = QStringLiteral("120.01"); });  // one account now
        QCOMPARE(dizinden(d), beklenen());
        QVERIFY(!d.cok_hesapli(QStringLiteral("ACME ODEME")));
        degistir(1, [](EkstreSatiri& s) { s.kural = QStringLiteral("hesap kararı"); });  // first row no longer gives it
        QCOMPARE(dizinden(d), beklenen());
        degistir(3, [](EkstreSatiri& s) { s.bekleyen = true; });  // nor the last
        QCOMPARE(dizinden(d), beklenen());
        // Row 1 qualifies again while row 3 stays pending, so KIRA returns as a candidate on the
        // strength of its first row alone.
        degistir(1, [](EkstreSatiri& s) { s.kural = QStringLiteral("Ö öğrenilmiş~benzer (KIRA)"); });
        QCOMPARE(dizinden(d), beklenen());
        degistir(0, [](EkstreSatiri& s) { s.hesap = QStringLiteral("120.09"); });  // two accounts again
        QCOMPARE(dizinden(d), beklenen());
        QVERIFY(d.cok_hesapli(QStringLiteral("ACME ODEME")));
        // After five changes the refreshed index must answer like one built from scratch, so no
        // leftover of an earlier state may remain in it.
        IzDizini taze;
        taze.kur(L);
        QCOMPARE(dizinden(d), dizinden(taze));
        // Another listing, or the same one grown, is not the one the index was built for.
        QList<EkstreSatiri> M = L;
        // The copy shares its data with L until it is detached. Afterwards the contents are equal
        // but the storage is separate, and the index must still refuse it: equal rows are not
        // enough.
        M.detach();
        QVERIFY(!d.gecerli(M));
        L << satir(QStringLiteral("YENI"), 1);
        QVERIFY(!d.gecerli(L));
        // Refreshing the fingerprint of the appended row brings the index up to date with the
        // longer listing, so a full rebuild is not needed after an append.
        d.tazele(QStringLiteral("PI"), L);
        QVERIFY(d.gecerli(L));
        QCOMPARE(d.satirlar(QStringLiteral("PI")), QList<int>{int(L.size()) - 1});
    }

    // A listing of 10,000 rows: the proxy shows what the test accepts in the model's order.
    void buyuk_liste() {
        auto S = std::make_shared<ba::AktarimSonucu>();
        // Every third row from 0 to 9999 is pending, which makes 3334 rows.
        for (int i = 0; i < 10000; ++i)
            S->ekstre_dokumu << satir(QStringLiteral("SATIR %1").arg(i), i, i % 3 ? QStringLiteral("karar") : QStringLiteral("bekleyen"));
        EkstreModeli m;
        m.kur(S);
        EkstreSuzgeci p;
        p.setSourceModel(&m);
        // Without an acceptance function the proxy lets every row through.
        QCOMPARE(p.rowCount(), 10000);
        p.kabul = [&](int r) { return S->ekstre_dokumu[r].bekleyen; };
        // kabul is a plain member, so assigning it triggers nothing; the rows are filtered again
        // only when yenile is called.
        p.yenile();
        QCOMPARE(p.rowCount(), 3334);
        // Pending rows are 0, 3, 6 and so on, so the second visible row is source row 3. Source
        // row 4 is decided and has no place in the proxy, hence the invalid index.
        QCOMPARE(p.mapToSource(p.index(1, 0)).row(), 3);
        QCOMPARE(p.mapFromSource(m.index(4, 0)).isValid(), false);
    }
};

// The test class is declared in a .cpp, so the generated moc code has to be included after it for
// Q_OBJECT to link.
QTEST_MAIN(TstEkstreTablosu)
#include "tst_ekstre_tablosu.moc"
