// The company's run lock in the store: a company deletion, a reset, the uploads, account
// deletions and writes and the archive stop at once while another run holds the company (a
// command-line run, another program, another thread of this one), change nothing, leave the
// lock file alone, and go ahead once the run is over; the holds of one thread nest.
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_banka.h"
#include "Cekirdek/firma/firma_silme.h"
#include "Cekirdek/firma/firma_yukleme.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/sifirla.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/firma/toplu_ekstre.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/komut.h"
#include "destek/banka_fikstur.h"
#include "destek/dosya_yardim.h"
#include "destek/firma_kurucu.h"
#include "destek/girdi_fikstur.h"
#include "gecici_kok.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <thread>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

const QString F = QStringLiteral("DEMO");
const QString ANA = QStringLiteral("102.01.001");
const QString IKI = QStringLiteral("102.01.002");

// DEMO with a main and an extra account, each with statement, sub-ledger, POS file and
// outputs, a chart, learned matches and last-run records; a statement and a chart to upload
// lie outside the data root.
struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    QString ana_kural, iki_kural, yeni_ekstre, yeni_plan, yeni_muavin;

    Ortam() {
        ayarlar::uygula();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
        ana_kural = f->kural_yaz(FirmaKurucu::ana_kural(ANA, QStringLiteral("Ana Banka - TR00 0001"),
                                                        QStringLiteral("320.99"), F));
        iki_kural = f->kural_yaz(FirmaKurucu::ana_kural(IKI, QStringLiteral("Ek Banka - TR01"), QStringLiteral("320.99"),
                                                        F, QStringLiteral("2")),
                                 QStringLiteral("banka_aktarim_kurallari_ek_banka.json"));
        f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json"),
                    Json{{"banka_hesabi", {{"kod", ANA.toStdString()}}}});
        f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/pos_masrafi_kurallari_ek_banka.json"),
                    Json{{"banka_hesabi", {{"kod", IKI.toStdString()}}}});
        f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/ogrenilen.json"), Json{{"eslesmeler", Json::object()}});
        f->plan_yaz(test_destek::KUCUK_PLAN);
        f->ekstre_yaz(FirmaKurucu::zincir(1000.0, {{QDate(2026, 4, 3), "KIRA", -250.0}}));
        f->dosya_yaz(QStringLiteral("Banka_Ekstresi/") + IKI + QStringLiteral("/iki_ekstre.xlsx"), "iki ekstre");
        f->dosya_yaz(QStringLiteral("Muavin/ana_muavin.xlsx"), "ana muavin");
        for (const QString& ad : QStringList{F + QStringLiteral("_banka_aktarim_2026-04.xlsx"),
                                  F + QStringLiteral("_banka_aktarim_2026-04__") + IKI + QStringLiteral(".xlsx"),
                                  F + QStringLiteral("_pos_masrafi_2026-04.xlsx"),
                                  F + QStringLiteral("_z_raporu_2026-04.xlsx")})
            f->dosya_yaz(QStringLiteral("Fis_Raporu/") + ad, "fis");
        gecmis::yaz(dizin(), gecmis::BANKA, QStringLiteral("2026-04"), 0, 0, {}, ANA);
        gecmis::yaz(dizin(), gecmis::BANKA, QStringLiteral("2026-04"), 0, 0, {}, IKI);
        gecmis::yaz(dizin(), gecmis::Z, QStringLiteral("2026-04"));
        yeni_ekstre = kok.yol(QStringLiteral("gelen/nisan_ekstre.xlsx"));
        test_destek::ekstre_xlsx_yaz(yeni_ekstre, QStringLiteral("yeni ekstre"));
        yeni_plan = kok.yol(QStringLiteral("gelen/hesap_plani_yeni.xlsx"));
        test_destek::plan_xlsx_yaz(yeni_plan, QStringLiteral("yeni plan"));
        yeni_muavin = kok.yol(QStringLiteral("gelen/muavin_yeni.xlsx"));
        test_destek::muavin_girdisi_yaz(yeni_muavin, QStringLiteral("yeni muavin"));
    }
    QString dizin() const { return f->dizin(); }
    QString kilit_dosyasi() const { return QDir(dizin()).filePath(fis_ortak::FIRMA_KILIT_ADI); }
    std::optional<firma::BankaHesabi> hesap(const QString& kod) const {
        for (const firma::BankaHesabi& h : firma::firma_bilgisi(F).banka_hesaplari)
            if (h.kod == kod) return h;
        return std::nullopt;
    }
};

// Relative path and content hash of every entry below `klasor` (a missing folder: empty).
QMap<QString, QByteArray> agac(const QString& klasor) {
    QMap<QString, QByteArray> m;
    QDirIterator it(klasor, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString y = it.next();
        m.insert(QDir(klasor).relativeFilePath(y),
                 QFileInfo(y).isFile() ? QCryptographicHash::hash(test_destek::dosya_oku(y), QCryptographicHash::Sha1)
                                       : QByteArray("<klasor>"));
    }
    return m;
}

// The store's entries that write into DEMO, by name.
const std::map<QString, std::function<void(const Ortam&)>>& ISLEMLER() {
    static const std::map<QString, std::function<void(const Ortam&)>> m{
        {"firma_sil", [](const Ortam&) { firma::firma_sil(F); }},
        {"sifirla", [](const Ortam&) { sifirla::temizle(F, {sifirla::URETILEN, sifirla::HAFIZA, sifirla::GIRDI}); }},
        {"banka_sil", [](const Ortam& o) { firma::banka_sil(F, o.iki_kural); }},
        {"pos_kural_sil", [](const Ortam&) { firma::pos_kural_sil(F, IKI); }},
        {"z_fisini_sil", [](const Ortam&) { firma::z_fisini_sil(F); }},
        {"hesap_plani_ekle", [](const Ortam& o) { firma::hesap_plani_ekle(F, o.yeni_plan); }},
        {"ekstre_ekle", [](const Ortam& o) { firma::ekstre_ekle(F, o.yeni_ekstre, o.hesap(IKI)); }},
        {"ekstre_kaldir", [](const Ortam& o) { firma::ekstre_kaldir(F, o.hesap(IKI)); }},
        {"muavin_ekle", [](const Ortam& o) { firma::muavin_ekle(F, o.yeni_muavin); }},
        {"toplu_ekstre", [](const Ortam& o) {
             toplu_ekstre::DosyaAdayi a;
             a.yol = o.yeni_ekstre;
             toplu_ekstre::yukle(F, {{a, IKI}});
         }},
        {"gecmise_al", [](const Ortam&) { firma::hesaplari_gecmise_al(F, {ANA, IKI}); }},
        {"geri_al", [](const Ortam&) { firma::hesaplari_geri_al(F, {ANA, IKI}); }},
        {"hesap_artiklari", [](const Ortam&) { firma::hesap_artiklarini_sil(F, IKI, false); }},
        {"banka_ekle", [](const Ortam&) { firma::banka_ekle(F, "Üçüncü Banka", "102.01.003", {}, "320.99"); }},
        {"banka_guncelle", [](const Ortam& o) { firma::banka_guncelle(F, o.iki_kural, "Ek Banka", "102.01.009"); }},
        {"pos_kural_yaz", [](const Ortam&) {
             firma::pos_kural_yaz(F, IKI, "Ek Banka", {"780.01.001", ""}, {"120.01.001", ""},
                                  Json{{"regex", "KOM ([0-9,]+)"}});
         }},
    };
    return m;
}

// The sentence the entry stopped with; empty when it went through. Another failure fails
// the test.
QString calistir(const QString& islem, const Ortam& o) {
    try {
        ISLEMLER().at(islem)(o);
    } catch (const CumleliHata& e) {
        return e.cumle();
    }
    return {};
}

// Another program holding DEMO's lock: a child process that takes the lock file, says so,
// and keeps it until its standard input closes.
class BaskaSurec {
public:
    explicit BaskaSurec(const QString& kilit_dosyasi) {
        const QString python = qEnvironmentVariable("KALEMTO_PYTHON", QStringLiteral("python3"));
        p_.start(python, {QStringLiteral("-c"),
                          QStringLiteral("import fcntl, sys\n"
                                         "f = open(sys.argv[1], 'a')\n"
                                         "fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB)\n"
                                         "print('tutuyor', flush=True)\n"
                                         "sys.stdin.read()\n"),
                          kilit_dosyasi});
        if (!p_.waitForStarted(30000)) return;
        while (!p_.canReadLine() && p_.state() == QProcess::Running) p_.waitForReadyRead(30000);
        tutuyor_ = p_.readLine().trimmed() == "tutuyor";
    }
    ~BaskaSurec() { birak(); }
    bool tutuyor() const { return tutuyor_; }
    void birak() {
        if (p_.state() == QProcess::NotRunning) return;
        p_.closeWriteChannel();
        if (!p_.waitForFinished(30000)) p_.kill();
        p_.waitForFinished();
    }

private:
    QProcess p_;
    bool tutuyor_ = false;
};

// The desktop's own run of DEMO in a worker thread: it holds the company as a flow does, from
// `basla` until `birak`.
class IsParcacigi {
public:
    explicit IsParcacigi(const QString& dizin) {
        std::promise<void> alindi;
        std::future<void> hazir = alindi.get_future();
        std::future<void> son = bitir_.get_future();
        is_ = std::thread([dizin, alindi = std::move(alindi), son = std::move(son)]() mutable {
            const firma::CalismaKilidi kilit(dizin);
            alindi.set_value();
            son.wait();
        });
        hazir.wait();
    }
    ~IsParcacigi() { birak(); }
    void birak() {
        if (!is_.joinable()) return;
        bitir_.set_value();
        is_.join();
    }

private:
    std::promise<void> bitir_;
    std::thread is_;
};

} // namespace

class TstCalismaKilidi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // While another run holds the company the entry stops at once with the lock's sentence:
    // nothing in the data root or the safety folder changes and the lock file stays. Once the
    // run is over the same call goes through.
    void tutulurken_durur_data() {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("tutan");  // "komut" (a command line's lock), "is" (another thread)
        for (const auto& [ad, _] : ISLEMLER()) {
            QTest::newRow(qPrintable(ad + QStringLiteral(" · komut satırı"))) << ad << "komut";
            QTest::newRow(qPrintable(ad + QStringLiteral(" · masaüstü koşusu"))) << ad << "is";
        }
        QTest::newRow("firma_sil · başka süreç") << "firma_sil" << "surec";
        QTest::newRow("sifirla · başka süreç") << "sifirla" << "surec";
        QTest::newRow("banka_sil · başka süreç") << "banka_sil" << "surec";
    }
    void tutulurken_durur() {
        QFETCH(QString, islem);
        QFETCH(QString, tutan);
        Ortam o;
        std::optional<fis_ortak::FirmaKilidi> komut;
        std::optional<BaskaSurec> surec;
        std::optional<IsParcacigi> is;
        if (tutan == QLatin1String("komut")) komut.emplace(o.dizin());
        else if (tutan == QLatin1String("surec")) {
            surec.emplace(o.kilit_dosyasi());
            QVERIFY2(surec->tutuyor(), "kilidi tutan süreç başlamadı");
        } else {
            is.emplace(o.dizin());
        }
        const auto veri = agac(o.kok.veri_koku());
        const auto silinen = agac(temizlik::SILINEN_DIZINI());
        QVERIFY(QFileInfo(o.kilit_dosyasi()).isFile());

        QCOMPARE(calistir(islem, o), fis_ortak::FIRMA_MESGUL_CUMLESI);
        QCOMPARE(agac(o.kok.veri_koku()), veri);
        QCOMPARE(agac(temizlik::SILINEN_DIZINI()), silinen);

        komut.reset();
        if (surec) surec->birak();
        if (is) is->birak();
        QCOMPARE(calistir(islem, o), QString());
        if (islem == QLatin1String("firma_sil")) QVERIFY(!QFileInfo::exists(o.dizin()));
        else QVERIFY(QFileInfo(o.kilit_dosyasi()).isFile());  // never deleted, held or not
        // And the entry held nothing after it: a command line takes the lock at once.
        if (islem != QLatin1String("firma_sil")) QVERIFY(fis_ortak::FirmaKilidi(o.dizin()).tutuyor());
    }

    // A deletion and a reset while a bank run goes on leave the company whole; the run's
    // records written after them stay with a company that still exists.
    void silme_ve_sifirlama_kosu_bitince() {
        Ortam o;
        {
            IsParcacigi kosu(o.dizin());
            QCOMPARE(calistir("firma_sil", o), fis_ortak::FIRMA_MESGUL_CUMLESI);
            QCOMPARE(calistir("sifirla", o), fis_ortak::FIRMA_MESGUL_CUMLESI);
            QVERIFY(QFileInfo(o.dizin()).isDir());
            QVERIFY(QFileInfo(QDir(o.dizin()).filePath("Firma_Ozel_Kurallar/ogrenilen.json")).isFile());
            QVERIFY(!gecmis::hesap_oku(o.dizin(), ANA, gecmis::BANKA).empty());
            QVERIFY(!QDir(temizlik::SILINEN_DIZINI()).exists() || QDir(temizlik::SILINEN_DIZINI()).isEmpty());
        }
        const sifirla::TemizlikSonucu s = sifirla::temizle(F, {sifirla::URETILEN, sifirla::HAFIZA});
        QVERIFY(s.silinen_dosya > 0);
        QVERIFY(!QFileInfo::exists(QDir(o.dizin()).filePath("Firma_Ozel_Kurallar/ogrenilen.json")));
        QVERIFY(QFileInfo(o.kilit_dosyasi()).isFile());
        const QString zip = firma::firma_sil(F);
        QVERIFY(QFileInfo(zip).isFile());
        QVERIFY(!QFileInfo::exists(o.dizin()));
    }

    // The holds of one thread nest: a flow holding the company calls the store's locked
    // entries of it and goes through; the company stays held until the outermost hold ends.
    void ic_ice_tutus() {
        Ortam o;
        {
            const firma::CalismaKilidi dis(o.dizin());
            {
                const firma::CalismaKilidi ic(o.dizin());
                QCOMPARE(calistir("ekstre_ekle", o), QString());  // itself nests the leftovers' deletion
            }
            QCOMPARE(calistir("banka_sil", o), QString());
            QVERIFY(!QFileInfo::exists(o.iki_kural));
            try {
                const fis_ortak::FirmaKilidi komut(o.dizin());
                QFAIL("komut satırı kilidi alabildi");
            } catch (const altyapi::MotorDurdu& d) {
                QCOMPARE(d.cumle(), fis_ortak::FIRMA_MESGUL_CUMLESI);
            }
            // Another thread of this program is excluded as another program is.
            QString baska;
            std::thread([&] {
                try {
                    const firma::CalismaKilidi k(o.dizin());
                } catch (const CumleliHata& e) {
                    baska = e.cumle();
                }
            }).join();
            QCOMPARE(baska, fis_ortak::FIRMA_MESGUL_CUMLESI);
        }
        QVERIFY(fis_ortak::FirmaKilidi(o.dizin()).tutuyor());
    }

    // One company's hold keeps no other company: the key is the folder itself, however it is
    // written.
    void firma_basina_bir_kilit() {
        Ortam o;
        FirmaKurucu baska(o.kok.veri_koku(), QStringLiteral("BASKA"));
        const firma::CalismaKilidi bu(o.dizin());
        QVERIFY(fis_ortak::FirmaKilidi(baska.dizin()).tutuyor());
        std::optional<QString> cumle;
        std::thread([&] {
            try {
                const firma::CalismaKilidi k(QDir(o.dizin()).filePath(QStringLiteral("Fis_Raporu/..")));
                cumle = QString();
            } catch (const CumleliHata& e) {
                cumle = e.cumle();
            }
        }).join();
        QCOMPARE(cumle, std::optional<QString>(fis_ortak::FIRMA_MESGUL_CUMLESI));
    }
};

QTEST_GUILESS_MAIN(TstCalismaKilidi)
#include "tst_calisma_kilidi.moc"
