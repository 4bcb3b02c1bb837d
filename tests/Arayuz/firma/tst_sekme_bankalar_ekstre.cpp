// The bank accounts tab's statement, sub-ledger and period actions: the period texts without
// a window, then on the sample company after a run: loading the same statement again and a
// new one, the where-I-left-off note from the upload ledger, a company without accounts, the
// removal question, a sub-ledger of the wrong type, the "Dönem" button and a bulk change.
#include "Arayuz/firma/dosya_secici.h"
#include "Arayuz/firma/ekran_firma.h"  // _EylemNotu
#include "Arayuz/firma/sekme_bankalar.h"
#include "Arayuz/ortak/test_kancalari.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/islem_defteri.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "bankalar_penceresi.h"
#include "firma_kurucu.h"
#include "girdi_fikstur.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest/QtTest>

using namespace arayuz;
namespace fm = cekirdek::firma;
namespace sn = cekirdek::sentetik;
namespace idf = cekirdek::islem_defteri;
namespace dy = diyaloglar;
using test_destek::FirmaKurucu;
using test_destek::Hareket3;

namespace {

// Declared first in each test that opens a window, so it is destroyed last, after the window and
// the spies. Clearing both hooks there matters because they are global: a lambda left behind would
// answer the next test's dialogs, and the one set in `donem` refers to a list local to that test.
struct Ortam : PencereKoku {
    ~Ortam() {
        dosya_secici::kanca() = {};
        dy::kancalar().donem = {};
    }
    // The file chooser answers with this path.
    void secilecek(const QString& yol) {
        // The path is captured by value, so the caller's string may go away; the dialog's own
        // arguments are ignored. An empty path gives an empty list, meaning nothing was chosen.
        // The answer stays in force until the next call replaces it or the destructor clears it.
        dosya_secici::kanca() = [yol](QWidget*, const QString&, const QString&, const QString&, bool) {
            return yol.isEmpty() ? QStringList() : QStringList{yol};
        };
    }
};

// Returns the company's folder, or an empty string if it could not be set up; callers must check
// for that before going on.
QString kur(bool iki_banka = false) {
    const auto K = sn::firma_kur(cekirdek::ayarlar::veri_koku(), sn::DEMO_ADI, sn::TOHUM, iki_banka);
    return K.kuruldu ? K.dizin : QString();
}

// A statement from 01.04.2026 to 31.08.2026, written outside the company.
QString yeni_ekstre(const QString& ad) {
    // A separate company, KAYNAK, does the writing, so the file does not lie in the folder of the
    // company that will load it.
    FirmaKurucu k(cekirdek::ayarlar::veri_koku(), QStringLiteral("KAYNAK"));
    // The dates are chosen against the upload limit used later, 15.07.2026: the April and June
    // rows fall before it and the 31 August row after it, so the new statement really reaches
    // beyond what was uploaded.
    return k.ekstre_yaz(FirmaKurucu::zincir(5000, {{QDate(2026, 4, 1), QStringLiteral("KIRA ODEMESI"), -1000},
                                                   {QDate(2026, 6, 10), QStringLiteral("GELEN EFT"), 2500},
                                                   {QDate(2026, 8, 31), QStringLiteral("HESAP ISLETIM UCRETI"), -15}}),
                        QStringLiteral("disari/") + ad);
}

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds `donem_metinleri` from
// the slot of the same name ending in `_data`. The window tests build their own environment and
// company, so none relies on what another left behind.
class TstSekmeBankalarEkstre : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Inputs are the months, the first and last day as ISO text (empty for no limit) and the
    // number of accounts changed; the rest are expected texts. An empty `kapsam` stands for no
    // filter at all, which selects the other tooltip in the test below.
    void donem_metinleri_data() {
        QTest::addColumn<QStringList>("aylar");
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<int>("sayi");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("kapsam");
        QTest::addColumn<QString>("not_");
        // With neither months nor days the button keeps its bare name and the note says the filter
        // was lifted, not that a period was chosen.
        QTest::newRow("hepsi") << QStringList() << "" << "" << 1 << "Dönem" << ""
                               << "Dönem süzgeci kaldırıldı — ekstrenin TAMAMI işlenecek (bu hesaba uygulandı). Şablonu "
                                  "yeniden üretin.";
        // The months go in as 06, 04, 05 and must come out in ascending order. The button only
        // counts them, giving "3 ay", and a last day without a first one reads "ve öncesi". Three
        // accounts are named by number, where a single one reads "bu hesaba".
        QTest::newRow("aylar ve son gun")
            << QStringList{"2026-06", "2026-04", "2026-05"} << "" << "2026-07-15" << 3 << "Dönem: 3 ay · gün sınırı"
            << "2026-04, 2026-05, 2026-06 · gün sınırı: 15.07.2026 ve öncesi"
            << "Dönem seçildi: 2026-04, 2026-05, 2026-06 — 3 hesaba uygulandı. Şablonu YENİDEN ÜRETİN, diskteki fiş eski "
               "dönemin.";
        QTest::newRow("yalniz aylar") << QStringList{"2026-05"} << "" << "" << 1 << "Dönem: 1 ay" << "2026-05"
                                      << "Dönem seçildi: 2026-05 — bu hesaba uygulandı. Şablonu YENİDEN ÜRETİN, diskteki "
                                         "fiş eski dönemin.";
        // Without months the tooltip's scope opens with "Tüm aylar", but the note leaves that out
        // and names only the day range.
        QTest::newRow("iki gun") << QStringList() << "2026-07-16" << "2026-08-31" << 1 << "Dönem: gün sınırı"
                                 << "Tüm aylar · gün sınırı: 16.07.2026 – 31.08.2026"
                                 << "Dönem seçildi: gün sınırı 16.07.2026 – 31.08.2026 — bu hesaba uygulandı. Şablonu "
                                    "YENİDEN ÜRETİN, diskteki fiş eski dönemin.";
        // A first day alone is open towards the end, so it reads "ve sonrası".
        QTest::newRow("ilk gun") << QStringList() << "2026-07-16" << "" << 2 << "Dönem: gün sınırı"
                                 << "Tüm aylar · gün sınırı: 16.07.2026 ve sonrası"
                                 << "Dönem seçildi: gün sınırı 16.07.2026 ve sonrası — 2 hesaba uygulandı. Şablonu "
                                    "YENİDEN ÜRETİN, diskteki fiş eski dönemin.";
    }
    void donem_metinleri() {
        QFETCH(QStringList, aylar);
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(int, sayi);
        QFETCH(QString, metin);
        QFETCH(QString, kapsam);
        QFETCH(QString, not_);
        // The namespace must be spelled out: inside the class the plain name finds this test slot
        // and hides the free function, despite the using directive.
        const DonemMetinleri m = arayuz::donem_metinleri(aylar, bas, bit, sayi);
        QCOMPARE(m.metin, metin);
        QCOMPARE(m.ipucu, kapsam.isEmpty() ? QStringLiteral("Ekstrenin hangi AYLARI ve hangi GÜNLERİ fişe girsin. Şu an TÜM "
                                                            "ekstre işleniyor.")
                                           : QStringLiteral("Fişe girecek kapsam: %1\nEkstre tamamıyla yüklü kalır; "
                                                            "değiştirmek için tıklayın.")
                                                 .arg(kapsam));
        QCOMPARE(m.not_, not_);
    }

    // The same statement again, then a new one over a ledger uploaded up to 15.07.2026.
    void ekstre_yukleme() {
        Ortam o;
        const QString dizin = kur();
        QVERIFY(!dizin.isEmpty());
        // This run fills Fis_Raporu. Both later checks need those files: the first that they
        // survive an identical statement, the second that a different one removes at least one.
        QVERIFY(!cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI).xlsx_yolu.isEmpty());
        BankalarPenceresi w;
        SekmeBankalar* s = w.sekme;
        s->goster(fm::firma_bilgisi(sn::DEMO_ADI));
        // `value(0)` yields an empty account instead of reading out of range when the list is
        // empty, so the next check fails cleanly. It is a copy, so its code and rule path stay
        // usable after the tab is given a newly read company.
        const fm::BankaHesabi h = s->firma->banka_hesaplari.value(0);
        QVERIFY(!h.ekstre_yolu.isEmpty());
        QSignalSpy aktarim(s, &SekmeBankalar::aktarim_hesap_istendi);
        QSignalSpy degisti(s, &SekmeBankalar::degisti);

        // A byte-identical copy under another name: nothing deleted, the run starts.
        const QString kopya = o.kok.yol(QStringLiteral("ayni_ekstre.xlsx"));
        QVERIFY(QFile::copy(h.ekstre_yolu, kopya));
        const int cikti = int(QDir(dizin + QStringLiteral("/Fis_Raporu")).entryList(QDir::Files).size());
        // Without at least one file, the count comparison below would hold as 0 against 0 and
        // prove nothing.
        QVERIFY(cikti > 0);
        o.secilecek(kopya);
        s->_ekstre_yukle(h.kod);
        QCOMPARE(degisti.count(), 1);
        QCOMPARE(w.notlar.size(), 1);
        // Only the start and the end of the note are pinned; text between them may vary.
        QVERIFY2(w.notlar[0].startsWith(QStringLiteral("OK|ÖRNEK BANKASI TL — ekstre yüklendi: ayni_ekstre.xlsx — aynı dosya "
                                                       "zaten yüklüydü, şablonlarınıza dokunulmadı.")),
                 qPrintable(w.notlar[0]));
        QVERIFY(w.notlar[0].endsWith(QStringLiteral(" Aktarım başlatıldı.")));
        QCOMPARE(aktarim.count(), 1);
        // The run request carries the account's rule file path, not its code.
        QCOMPARE(aktarim[0][0].toString(), h.kural_yolu);
        QCOMPARE(int(QDir(dizin + QStringLiteral("/Fis_Raporu")).entryList(QDir::Files).size()), cikti);

        // The ledger uploaded up to 15.07.2026; a statement up to 31.08.2026 replaces the old one.
        idf::uretim_yaz(dizin, h.kod, QStringLiteral("2026-04-01"), QStringLiteral("2026-07-15"));
        // The key is built from the same two dates as the entry written just before, so that entry
        // has to exist first and the dates must match.
        QVERIFY(idf::velon_isaretle(dizin, h.kod, idf::anahtar(QStringLiteral("2026-04-01"), QStringLiteral("2026-07-15")),
                                    idf::YUKLENDI));
        s->goster(fm::firma_bilgisi(sn::DEMO_ADI));
        o.secilecek(yeni_ekstre(QStringLiteral("agustos.xlsx")));
        s->_ekstre_yukle(h.kod);
        QCOMPARE(w.notlar.size(), 2);
        // File names and the backup's name are left open, but `[1-9][0-9]*` demands at least one
        // removed output. The suggested start is the day after the last upload: 15.07.2026 gives
        // 16.07.2026.
        static const QRegularExpression yeni(QStringLiteral(
            "^OK\\|ÖRNEK BANKASI TL — ekstre yüklendi: agustos\\.xlsx — önceki dosya \\(.+\\) silindi; ondan üretilmiş "
            "[1-9][0-9]* şablon/rapor da kaldırıldı \\(güvenlik kopyası: .+\\.zip\\)\\..* NEREDE KALDINIZ: En son 15\\.07\\.2026 "
            "tarihine kadar Velon'a aktarılmış\\. Öneri — 16\\.07\\.2026 tarihinden başlayın \\('Dönem' düğmesi\\)\\. "
            "Aktarım başlatıldı\\.$"));
        QVERIFY2(yeni.match(w.notlar[1]).hasMatch(), qPrintable(w.notlar[1]));
        QCOMPARE(aktarim.count(), 2);

        // Removing: Enter keeps the statement; "Kalıcı Olarak Sil" removes it; then there is none.
        s->goster(fm::firma_bilgisi(sn::DEMO_ADI));
        // The answer has to be arranged before the call, since a modal box holds the call until it
        // is closed. What the box showed is read from the returned object afterwards.
        auto enter = kutuyu_yanitla::tus(Qt::Key_Return);
        s->_ekstre_kaldir(h.kod);
        QVERIFY(enter->goruldu);
        QCOMPARE(enter->baslik, QStringLiteral("Ekstreyi sil"));
        QCOMPARE(enter->varsayilan, QStringLiteral("Vazgeç"));
        QCOMPARE(enter->metin, QStringLiteral("ÖRNEK BANKASI TL hesabının ekstresi silinsin mi?"));
        QVERIFY(enter->ayrinti.startsWith(QStringLiteral("Yüklü ekstre (")));
        // The company is read again here, so the check does not rest on the tab's own copy.
        QVERIFY(!fm::firma_bilgisi(sn::DEMO_ADI).banka_hesaplari.value(0).ekstre_yolu.isEmpty());
        auto sil = kutuyu_yanitla::dugme(QStringLiteral("Kalıcı Olarak Sil"));
        s->_ekstre_kaldir(h.kod);
        QVERIFY(sil->goruldu);
        QVERIFY2(w.notlar.last().startsWith(QStringLiteral("UYARI|ÖRNEK BANKASI TL — ekstre silindi (")), qPrintable(w.notlar.last()));
        QVERIFY(fm::firma_bilgisi(sn::DEMO_ADI).banka_hesaplari.value(0).ekstre_yolu.isEmpty());
        s->goster(fm::firma_bilgisi(sn::DEMO_ADI));
        // Two boxes follow one another, so two answers are prepared: one confirms the question,
        // the other closes the message that there was nothing to delete.
        auto evet = kutuyu_yanitla::dugme(QStringLiteral("Kalıcı Olarak Sil"));
        auto yok = kutuyu_yanitla::kapat(kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Ekstre silinemedi")));
        s->_ekstre_kaldir(h.kod);
        QVERIFY(evet->goruldu);
        QVERIFY(yok->goruldu);
        QCOMPARE(yok->metin, QStringLiteral("Bu hesabın yüklü ekstresi yok."));

        // A sub-ledger of the wrong type: both paragraphs; never `degisti`.
        const int once = int(degisti.count());
        const QString metin = o.kok.yol(QStringLiteral("muavin.txt"));
        QFile f(metin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        o.secilecek(metin);
        // `_muavin_yukle` takes no account code, so the row has to be selected first.
        s->_kodu_sec(h.kod);
        auto muavin = kutuyu_yanitla::kapat(kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Muavin yüklenemedi")));
        s->_muavin_yukle();
        QVERIFY(muavin->goruldu);
        QCOMPARE(muavin->metin, QStringLiteral("Muavin Excel olmalı (.xlsx / .xls), seçilen dosya: muavin.txt\n\nVelon'da 102 "
                                               "hesabının 'Muavin Defter' dökümünü Excel olarak dışa aktarın."));
        QCOMPARE(int(degisti.count()), once);

        // A readable one is taken, and the outputs are read again once: the account's overdraft
        // voucher is made from it too, so its card turns stale.
        o.secilecek(test_destek::muavin_girdisi_yaz(o.kok.yol(QStringLiteral("muavin.xlsx")), QStringLiteral("MUAVIN HAREKETI")));
        s->_muavin_yukle();
        QVERIFY2(w.notlar.last().startsWith(QStringLiteral("OK|ÖRNEK BANKASI TL — muavin yüklendi: ")), qPrintable(w.notlar.last()));
        QCOMPARE(int(degisti.count()), once + 1);
    }

    // A company without accounts: the statement goes to the main folder and no run starts.
    void hesapsiz_firma() {
        Ortam o;
        FirmaKurucu f(cekirdek::ayarlar::veri_koku(), QStringLiteral("BOS"));
        f.plan_yaz({{QStringLiteral("102.01.001"), QStringLiteral("ANA BANKA")}});
        BankalarPenceresi w;
        w.sekme->goster(fm::firma_bilgisi(QStringLiteral("BOS")));
        QSignalSpy aktarim(w.sekme, &SekmeBankalar::aktarim_hesap_istendi);
        o.secilecek(yeni_ekstre(QStringLiteral("ilk.xlsx")));
        w.sekme->ana_ekstre_yukle();
        // Comparing the whole list also proves that there was just one note. It is labelled with
        // the company's name, as there is no account to name, and it invites the user to run the
        // transfer instead of saying it has started.
        QCOMPARE(w.notlar, QStringList{QStringLiteral("OK|BOS — ekstre yüklendi: ilk.xlsx. Aktarımı çalıştırabilirsiniz.")});
        QCOMPARE(aktarim.count(), 0);
        QDir ekstre(f.dizin() + QStringLiteral("/Banka_Ekstresi"));
        // The pattern allows for text around the original name, but exactly one such file must be
        // there.
        QVERIFY(ekstre.entryList({QStringLiteral("*ilk*")}, QDir::Files).size() == 1);
    }

    // The "Dönem" button reads the rule file; a bulk change writes the note after the refresh.
    void donem() {
        Ortam o;
        // The second account is what the bulk change at the end needs to report "2 hesaba".
        QVERIFY(!kur(true).isEmpty());
        BankalarPenceresi w;
        SekmeBankalar* s = w.sekme;
        s->goster(fm::firma_bilgisi(sn::DEMO_ADI));
        const fm::BankaHesabi h = s->firma->banka_hesaplari.value(0);
        // The filter is written after the tab was shown, so the button text expected below cannot
        // come from what `goster` loaded earlier.
        fm::donem_aylari_yaz(h.kural_yolu, {QStringLiteral("2026-04"), QStringLiteral("2026-05"), QStringLiteral("2026-06")});
        // The empty first day leaves only an upper limit, hence "ve öncesi" in the tooltip.
        fm::donem_araligi_yaz(h.kural_yolu, {}, QStringLiteral("2026-07-15"));
        s->tablo->clearSelection();
        QVERIFY(!s->dugme_donem->isEnabled());
        QCOMPARE(s->dugme_donem->text(), QStringLiteral("Dönem"));
        s->_kodu_sec(h.kod);
        QVERIFY(s->dugme_donem->isEnabled());
        QCOMPARE(s->dugme_donem->text(), QStringLiteral("Dönem: 3 ay · gün sınırı"));
        QVERIFY(s->dugme_donem->toolTip().startsWith(
            QStringLiteral("Fişe girecek kapsam: 2026-04, 2026-05, 2026-06 · gün sınırı: 15.07.2026 ve öncesi\n")));

        // One account: the request carries its label and code.
        QList<dy::DonemIstegi> istekler;
        // Stands in for the period dialog: it records each request and answers as accepted and
        // changed, with May alone. The rule file held three months, so the "2026-05" in the notes
        // below comes from this answer.
        dy::kancalar().donem = [&istekler](const dy::DonemIstegi& i, QWidget*) {
            istekler << i;
            dy::DonemSonucu S;
            S.kabul = S.degisti = true;
            S.secili = {QStringLiteral("2026-05")};
            return S;
        };
        QSignalSpy degisti(s, &SekmeBankalar::degisti);
        // The page re-reads the company on `degisti`, which would write the tab's own note.
        connect(s, &SekmeBankalar::degisti, s, [s] { s->goster(fm::firma_bilgisi(sn::DEMO_ADI)); });
        s->_donem_ac();
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler[0].kural_yolu, h.kural_yolu);
        QCOMPARE(istekler[0].hesap_kodu, h.kod);
        QCOMPARE(istekler[0].etiket, QStringLiteral("ÖRNEK BANKASI TL"));
        QCOMPARE(degisti.count(), 1);
        // The connected refresh runs inside the signal's emission, so by now it has finished; the
        // period note survives only if the tab writes it after emitting.
        QCOMPARE(s->not_etiketi->text(),
                 QStringLiteral("Dönem seçildi: 2026-05 — bu hesaba uygulandı. Şablonu YENİDEN ÜRETİN, diskteki fiş eski dönemin."));

        // All accounts.
        s->_toplu_donem_ac();
        QCOMPARE(istekler.size(), 2);
        // A bulk request fills the account list and leaves the single rule path empty, the reverse
        // of the path-carrying request above.
        QCOMPARE(istekler[1].hesaplar.size(), 2);
        QVERIFY(istekler[1].kural_yolu.isEmpty());
        QCOMPARE(s->not_etiketi->text(),
                 QStringLiteral("Dönem seçildi: 2026-05 — 2 hesaba uygulandı. Şablonu YENİDEN ÜRETİN, diskteki fiş eski dönemin."));
    }
};

QTEST_MAIN(TstSekmeBankalarEkstre)
#include "tst_sekme_bankalar_ekstre.moc"
