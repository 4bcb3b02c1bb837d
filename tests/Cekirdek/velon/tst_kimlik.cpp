// The vault wrappers: the accounting programs' login credentials (`kimlik`), the office's
// e-Beyanname account (`musteri_sifre`) and the e-declaration API key store (`ebeyan_api`),
// all against the in-memory vault.
#include "Cekirdek/beyanname/ebeyan_api.h"
#include "Cekirdek/cari/musteri_sifre.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/kasa.h"
#include "Cekirdek/velon/kimlik.h"
#include "destek/gecici_kok.h"
#include "destek/gunluk_toplayici.h"

#include <QTest>

using namespace cekirdek;
using kimlik::KimlikHatasi;
using musteri_sifre::SifreHatasi;

namespace {

// An in-memory vault whose writes to one account fail.
class BozukYazmaKasasi : public kasa::BellekKasasi {
public:
    // The account name to refuse, set by a test after the vault is installed. It starts empty, so
    // writes to named accounts pass until a test fills it.
    QString bozuk;
    // A refused write returns before the base class is called, so the entry keeps its earlier
    // value. `ebeyan_kasa_hatalari` depends on this when it reads the old password back after a
    // failed save.
    kasa::KasaSonucu yaz(const QString& kullanici, const QString& deger) override {
        if (kullanici == bozuk) {
            kasa::KasaSonucu s;
            // `Hata` means that the vault is there but the operation failed. The tests keep it
            // apart from `Erisilemez`, for which the wrappers give the missing-component sentence
            // instead.
            s.durum = kasa::KasaDurumu::Hata;
            s.ayrinti = QStringLiteral("yazma reddedildi");
            return s;
        }
        return BellekKasasi::yaz(kullanici, deger);
    }
};

// The program code, which is also the prefix of the vault accounts: field `uye_no` of this program
// is stored under `velon_uye_no`.
const QString V = QStringLiteral("velon");

// The three required fields and no two-factor key, so that `durum` must report complete
// credentials with `ikifa` false. Each call builds a new map, which lets the data functions remove
// or insert fields freely.
kimlik::Degerler tam_kimlik() {
    return {{QStringLiteral("uye_no"), QStringLiteral("12345")},
            {QStringLiteral("kullanici_adi"), QStringLiteral("muhasebe")},
            {QStringLiteral("parola"), QStringLiteral("gizli-Parola1")}};
}

// `Hata` is named by the caller and `Fn` is deduced. An exception of another type is not caught
// here and fails the test. When nothing is thrown the marker text comes back, so a comparison with
// an expected sentence fails with a readable difference.
template <class Hata, class Fn>
QString hata_metni(Fn fn) {
    try {
        fn();
    } catch (const Hata& e) {
        return e.cumle();
    }
    return QStringLiteral("<hata yok>");
}

} // namespace

// Qt Test runs each private slot as a test and takes the rows of a slot `x` from `x_data`. The
// tests act through the wrappers and then look at the vault's entries and counters behind them.
class TstKimlik : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    // Shared with the installed vault. It is held by its concrete type so that a test can set
    // `bozuk`, change the state and read the counters while the wrappers use the same object.
    std::shared_ptr<BozukYazmaKasasi> kasa_;

    // Reads the entries directly instead of through a wrapper, so a wrapper's own parsing can't
    // hide a wrong stored text. `<yok>` keeps a missing entry apart from one stored with an empty
    // value.
    QString kayit(const QString& hesap) const {
        // The copy keeps the iterator valid for the whole lookup, even if `kayitlar` returns a
        // temporary.
        const auto k = kasa_->kayitlar();
        const auto it = k.find(hesap);
        return it == k.end() ? QStringLiteral("<yok>") : it->second;
    }

private Q_SLOTS:
    // Runs before each test function and before each data row. Every row therefore starts with an
    // empty vault and zero counters, which `api_reddi` relies on when it compares the counts with
    // 0.
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        kasa_ = std::make_shared<BozukYazmaKasasi>();
        // The wrappers take no vault argument, so the test vault has to be installed before the
        // first wrapper call.
        kasa::kasa_kur(kasa_);
    }
    void cleanup() {
        // The installed vault is replaced before the members are released, in the reverse order of
        // `init`.
        kasa::kasa_kur(nullptr);
        kasa_.reset();
        kok_.reset();
    }

    // ---- kimlik ----

    void alan_tablosu() {
        // Blanks around the program code and its letter case don't matter: " VELON " finds the
        // same table as "velon".
        const auto a = kimlik::alanlar(QStringLiteral(" VELON "));
        QCOMPARE(int(a.size()), 4);
        QStringList kodlar;
        for (const auto& f : a) kodlar << f.kod;
        // The order is part of the contract. The missing-field lists and the refusal sentences
        // name the fields in this order.
        QCOMPARE(kodlar, (QStringList{"uye_no", "kullanici_adi", "parola", "2fa_anahtari"}));
        // The member number is required but not secret, the password is required and secret, and
        // the two-factor key is secret but optional.
        QVERIFY(!a[0].gizli && a[0].zorunlu && a[2].gizli && a[2].zorunlu && a[3].gizli && !a[3].zorunlu);
        QVERIFY(kimlik::robotu_var(QStringLiteral("Velon")));
        QVERIFY(!kimlik::robotu_var(QStringLiteral("logo")));

        // A program without fields.
        const QString logo = QStringLiteral("logo");
        QVERIFY(kimlik::alanlar(logo).empty());
        QVERIFY(!kimlik::kayitli_mi(logo));
        const auto d = kimlik::durum(logo);
        // An empty field table must not count as complete credentials: nothing is missing, yet the
        // program is not stored.
        QVERIFY(!d.kayitli);
        QVERIFY(d.eksik.isEmpty());
        // Filled values don't help a program without a table; validation answers with one sentence
        // about the program itself.
        QCOMPARE(kimlik::dogrula(logo, tam_kimlik()), QStringList{"Bu program için kimlik alanı tanımlı değil."});
    }

    // RFC 6238 reference times (SHA-1 secret "12345678901234567890"); the last six digits.
    void ikifa_kodu_data() {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<qint64>("zaman");
        QTest::addColumn<QString>("kod");
        // Base32 of the twenty-byte secret. The sixteen characters `GEZDGNBVGY3TQOJQ` decode to
        // the ten digits "1234567890" and appear twice.
        const QString a = QStringLiteral("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ");
        // 59 / 30 gives step 1, so this code belongs to the second step since the epoch.
        QTest::newRow("59") << a << qint64(59) << "287082";
        // The leading zero has to survive, which is why codes are text. This time and the next
        // row's are two seconds apart but lie on either side of the step boundary at 1111111110,
        // so their codes differ.
        QTest::newRow("1111111109") << a << qint64(1111111109) << "081804";
        QTest::newRow("1111111111") << a << qint64(1111111111) << "050471";
        QTest::newRow("1234567890") << a << qint64(1234567890) << "005924";
        QTest::newRow("2000000000") << a << qint64(2000000000) << "279037";
        // The time no longer fits in 32 bits, so a narrower type anywhere on the way would give
        // another code.
        QTest::newRow("20000000000") << a << qint64(20000000000LL) << "353130";
        // The same key in lower case and groups of four must give the code of the first row.
        QTest::newRow("küçük harf, boşluklu") << "gezd gnbv gy3t qojq gezd gnbv gy3t qojq" << qint64(59) << "287082";
        // The expected value comes from the same function without the `=`, so the row proves that
        // padding is ignored, not that the code itself is right.
        QTest::newRow("dolgulu") << "JBSWY3DPEHPK3PXP=" << qint64(59)
                                 << kimlik::ikifa_kodu_uret(QStringLiteral("JBSWY3DPEHPK3PXP"), 59);
        // An unusable key gives an empty code instead of an error. That holds for this row and the
        // three below it.
        QTest::newRow("boş") << "   " << qint64(59) << "";
        // The base32 alphabet is A to Z and 2 to 7, so the digit 1 makes the whole key invalid.
        QTest::newRow("geçersiz harf") << "JBSWY3DP1" << qint64(59) << "";
        // Blanks are dropped but a hyphen is not: it makes the key invalid.
        QTest::newRow("noktalama") << "JBSW-Y3DP" << qint64(59) << "";
        // One base32 character carries five bits, less than a single byte of key.
        QTest::newRow("tek karakter") << "J" << qint64(59) << "";
    }
    void ikifa_kodu() {
        QFETCH(QString, anahtar);
        QFETCH(qint64, zaman);
        QFETCH(QString, kod);
        QCOMPARE(kimlik::ikifa_kodu_uret(anahtar, zaman), kod);
    }

    // The next 30-second step gives another code; the stored key gives the current one.
    void ikifa_adimi() {
        const QString a = QStringLiteral("JBSWY3DPEHPK3PXP");
        // 29 / 30 is step 0 and 30 / 30 is step 1, while 30 and 59 both lie in step 1. The two
        // checks pin both ends of a step.
        QVERIFY(kimlik::ikifa_kodu_uret(a, 29) != kimlik::ikifa_kodu_uret(a, 30));
        QCOMPARE(kimlik::ikifa_kodu_uret(a, 30), kimlik::ikifa_kodu_uret(a, 59));
        // Without a stored key the result is an empty text, not an error.
        QVERIFY(kimlik::ikifa_kodu(V).isEmpty());
        // Written straight to the vault, so this also fixes the account name under which the key
        // is looked up.
        kasa_->yaz(QStringLiteral("velon_2fa_anahtari"), a);
        // The code depends on the clock here, so the length is all that can be compared.
        QCOMPARE(kimlik::ikifa_kodu(V).size(), 6);
    }

    void kaydet_ve_durum() {
        // The missing fields are listed by their labels, not their codes, and the optional key is
        // not among them.
        QCOMPARE(kimlik::durum(V).eksik, (QStringList{"Üye Numarası", "Kullanıcı Adı", "Parola"}));
        kimlik::kaydet(V, tam_kimlik());
        QCOMPARE(kayit("velon_uye_no"), QStringLiteral("12345"));
        QCOMPARE(kayit("velon_parola"), QStringLiteral("gizli-Parola1"));
        // An optional field that was left out gets no entry at all, not an empty one.
        QCOMPARE(kayit("velon_2fa_anahtari"), QStringLiteral("<yok>"));
        auto d = kimlik::durum(V);
        QVERIFY(d.kayitli && d.eksik.isEmpty() && !d.ikifa);
        QCOMPARE(d.uye_no, QStringLiteral("12345"));
        QCOMPARE(d.kullanici, QStringLiteral("muhasebe"));
        QCOMPARE(kimlik::kimlikli_programlar(), QStringList{V});
        QCOMPARE(kimlik::oku(V).value(QStringLiteral("parola")), QStringLiteral("gizli-Parola1"));

        // Every box blank while everything is stored: valid, nothing written.
        const int once = kasa_->yazma_sayisi();
        // A blank field means "keep what is stored". The required fields are looked for in the
        // vault as well, so an empty form is valid here but refused on an empty vault, as the
        // first row of `kaydet_reddi_data` shows.
        kimlik::kaydet(V, {});
        QCOMPARE(kasa_->yazma_sayisi(), once);

        // Only a new password: only that entry is rewritten.
        kimlik::kaydet(V, {{QStringLiteral("parola"), QStringLiteral("  yeni  ")}, {QStringLiteral("uye_no"), " "}});
        QCOMPARE(kasa_->yazma_sayisi(), once + 1);
        QCOMPARE(kayit("velon_parola"), QStringLiteral("yeni"));
        QCOMPARE(kayit("velon_uye_no"), QStringLiteral("12345"));

        // Only a key, typed in groups and lower case: stored upper case without blanks.
        kimlik::kaydet(V, {{kimlik::IKIFA, QStringLiteral(" jbsw y3dp ")}});
        // Counted from the same baseline: one write for the password and one for the key.
        QCOMPARE(kasa_->yazma_sayisi(), once + 2);
        QCOMPARE(kayit("velon_2fa_anahtari"), QStringLiteral("JBSWY3DP"));
        QVERIFY(kimlik::durum(V).ikifa);
    }

    void kaydet_reddi_data() {
        QTest::addColumn<bool>("once_kayitli");
        QTest::addColumn<kimlik::Degerler>("degerler");
        QTest::addColumn<QString>("cumle");
        // One sentence per missing field, in table order and joined by blanks.
        QTest::newRow("hepsi boş") << false << kimlik::Degerler{}
                                   << "Üye Numarası boş. Kullanıcı Adı boş. Parola boş.";
        kimlik::Degerler uyesiz = tam_kimlik();
        uyesiz.remove(QStringLiteral("uye_no"));
        QTest::newRow("üye numarası yok") << false << uyesiz << "Üye Numarası boş.";
        kimlik::Degerler anahtarli = tam_kimlik();
        // The letter ğ and the exclamation mark lie outside the base32 alphabet, so the text can't
        // be a key although the blanks alone would be dropped.
        anahtarli.insert(kimlik::IKIFA, QStringLiteral("bu bir anahtar değil!"));
        QTest::newRow("geçersiz anahtar") << false << anahtarli
                                          << "İki aşamalı doğrulama anahtarı geçersiz görünüyor (QR'ın altındaki "
                                             "harf-rakam dizisi olmalı).";
        // The required fields are already stored, so the key alone decides. "1234" fails because
        // of the digit 1.
        QTest::newRow("kayıtlıya geçersiz anahtar")
            << true << kimlik::Degerler{{kimlik::IKIFA, QStringLiteral("1234")}}
            << "İki aşamalı doğrulama anahtarı geçersiz görünüyor (QR'ın altındaki harf-rakam dizisi olmalı).";
    }
    void kaydet_reddi() {
        QFETCH(bool, once_kayitli);
        QFETCH(kimlik::Degerler, degerler);
        QFETCH(QString, cumle);
        if (once_kayitli) kimlik::kaydet(V, tam_kimlik());
        // Entries and write count are both kept: an entry rewritten with the same value would
        // change just the count.
        const auto once = kasa_->kayitlar();
        const int yazma = kasa_->yazma_sayisi();
        // Validation has to finish before the first write. One bad field must leave the other,
        // valid fields unwritten too.
        QCOMPARE(hata_metni<KimlikHatasi>([&] { kimlik::kaydet(V, degerler); }), cumle);
        QCOMPARE(kasa_->yazma_sayisi(), yazma);
        QVERIFY(kasa_->kayitlar() == once);
    }

    void yazma_hatasi() {
        // The collector has to exist before the failing save, or the log line that is counted
        // below would be missed.
        test_destek::GunlukToplayici gunluk;
        // The password comes third in the table, so two fields are written before the refusal.
        kasa_->bozuk = QStringLiteral("velon_parola");
        const QString m = hata_metni<KimlikHatasi>([&] { kimlik::kaydet(V, tam_kimlik()); });
        // The sentence names the field by its label, so the user doesn't see the vault's account
        // name.
        QVERIFY2(m.startsWith(QStringLiteral("Giriş bilgileri Windows kasasına yazılamadı (Parola alanı).")), qPrintable(m));
        // Fields before the failing one stay written; the value never reaches the log.
        QCOMPARE(kayit("velon_uye_no"), QStringLiteral("12345"));
        QCOMPARE(kayit("velon_parola"), QStringLiteral("<yok>"));
        QCOMPARE(gunluk.say(QStringLiteral("kasa yazma hatası")), 1);
        QCOMPARE(gunluk.say(QStringLiteral("gizli-Parola1")), 0);

        // No vault at all: the missing-component sentence; reads give "not stored".
        kasa_->durum_ayarla(kasa::KasaDurumu::Erisilemez);
        QCOMPARE(hata_metni<KimlikHatasi>([&] { kimlik::kaydet(V, tam_kimlik()); }), kimlik::kasa_eksik_cumlesi());
        QVERIFY(!kimlik::kayitli_mi(V));
        // The member number was stored above, yet all three required fields count as missing while
        // the vault can't be reached.
        QCOMPARE(kimlik::durum(V).eksik.size(), 3);
        kimlik::sil(V);  // never raises
    }

    void silme() {
        kimlik::kaydet(V, tam_kimlik());
        kimlik::kaydet(V, {{kimlik::IKIFA, QStringLiteral("JBSWY3DP")}});
        // An unknown field code deletes nothing and raises nothing: the three fields and the key
        // make four entries.
        kimlik::sil(V, QStringLiteral("olmayan_alan"));
        QCOMPARE(int(kasa_->kayitlar().size()), 4);
        kimlik::sil(V, QStringLiteral("parola"));
        QCOMPARE(kayit("velon_parola"), QStringLiteral("<yok>"));
        QCOMPARE(kimlik::durum(V).eksik, QStringList{"Parola"});
        // Without a field code all fields of the program go, the two-factor key included.
        kimlik::sil(V);
        QVERIFY(kasa_->kayitlar().empty());

        // A stored key alone does not make the credentials complete.
        kasa_->yaz(QStringLiteral("velon_2fa_anahtari"), QStringLiteral("JBSWY3DP"));
        // `kayitli` and `ikifa` are separate: the optional key can be present while the required
        // fields are missing.
        QVERIFY(!kimlik::kayitli_mi(V));
        QVERIFY(kimlik::durum(V).ikifa);
        QVERIFY(kimlik::kimlikli_programlar().isEmpty());
    }

    // ---- musteri_sifre: the office e-Beyanname account ----

    void ebeyan_hesabi() {
        // This wrapper joins the missing labels with commas in one sentence, where `kimlik` writes
        // a sentence for each.
        QCOMPARE(hata_metni<SifreHatasi>([&] { musteri_sifre::ebeyan_kaydet({}); }),
                 QStringLiteral("Eksik: Kullanıcı Kodu, Parola, Şifre (Dijital VD — 6 rakam)."));
        QVERIFY(kasa_->kayitlar().empty());
        QVERIFY(!musteri_sifre::ebeyan_kayitli());

        // The blanks around the user code check the trimming, and the quote in the password checks
        // the JSON escaping.
        musteri_sifre::ebeyan_kaydet({{"kullanici", " 12345678901 "}, {"parola", "Çok\"gizli"}, {"sifre", "123456"}});
        // The whole text is compared, so the key order, the blank after colon and comma and the
        // unescaped Ç are fixed as well. All three values share this one entry.
        QCOMPARE(kayit("ofis_ebeyanname"),
                 QStringLiteral("{\"kullanici\": \"12345678901\", \"parola\": \"Çok\\\"gizli\", \"sifre\": \"123456\"}"));
        QVERIFY(musteri_sifre::ebeyan_kayitli());

        // Only a new password: the user code and the PIN stay.
        musteri_sifre::ebeyan_kaydet({{"parola", "yeni"}});
        auto d = musteri_sifre::ebeyan_oku();
        QCOMPARE(d.value("kullanici"), QStringLiteral("12345678901"));
        QCOMPARE(d.value("parola"), QStringLiteral("yeni"));
        QCOMPARE(d.value("sifre"), QStringLiteral("123456"));

        // Too long: refused at once, nothing written.
        const int yazma = kasa_->yazma_sayisi();
        // 301 characters are over the limit. The length is checked before the vault is written,
        // and the stored PIN stays.
        QCOMPARE(hata_metni<SifreHatasi>([&] { musteri_sifre::ebeyan_kaydet({{"sifre", QString(301, 'x')}}); }),
                 QStringLiteral("Şifre (Dijital VD — 6 rakam) çok uzun."));
        QCOMPARE(kasa_->yazma_sayisi(), yazma);

        musteri_sifre::ebeyan_sil();
        QCOMPARE(kayit("ofis_ebeyanname"), QStringLiteral("<yok>"));
        musteri_sifre::ebeyan_sil();  // a missing entry is no failure
    }

    void ebeyan_kayitli_data() {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<bool>("kayitli");
        QTest::addColumn<QString>("kullanici");
        // A user code with either one of the two secrets counts as stored; the pair of rows covers
        // each secret alone.
        QTest::newRow("yalnız parola") << "{\"kullanici\": \"ab\", \"parola\": \"x\"}" << true << "ab";
        QTest::newRow("yalnız şifre") << "{\"kullanici\": \"ab\", \"sifre\": \"1\"}" << true << "ab";
        // Both secrets without a user code don't count.
        QTest::newRow("kullanıcısız") << "{\"parola\": \"x\", \"sifre\": \"1\"}" << false << "";
        // A text that is not a JSON object reads as an empty account instead of raising. This row
        // and the next separate invalid JSON from valid JSON of the wrong kind.
        QTest::newRow("JSON değil") << "kullanici=ab" << false << "";
        QTest::newRow("nesne değil") << "[\"ab\"]" << false << "";
    }
    void ebeyan_kayitli() {
        QFETCH(QString, girdi);
        QFETCH(bool, kayitli);
        QFETCH(QString, kullanici);
        // The raw text goes past `ebeyan_kaydet`, which would refuse or rewrite most of these
        // inputs.
        kasa_->yaz(musteri_sifre::EBEYAN_HESABI, girdi);
        QCOMPARE(musteri_sifre::ebeyan_kayitli(), kayitli);
        QCOMPARE(musteri_sifre::ebeyan_oku().value("kullanici"), kullanici);
    }

    void ebeyan_kasa_hatalari() {
        musteri_sifre::ebeyan_kaydet({{"kullanici", "ab"}, {"parola", "x"}, {"sifre", "1"}});
        // One account name is enough to make every save of this wrapper fail.
        kasa_->bozuk = musteri_sifre::EBEYAN_HESABI;
        QCOMPARE(hata_metni<SifreHatasi>([&] { musteri_sifre::ebeyan_kaydet({{"parola", "y"}}); }),
                 QStringLiteral("Şifre Windows kasasına yazılamadı (e-Beyanname). Metin çok uzun olabilir ya da kasa "
                                "kilitli; kısaltıp yeniden deneyin."));
        // The merged entry was refused as a whole, so the old password is still there.
        QCOMPARE(musteri_sifre::ebeyan_oku().value("parola"), QStringLiteral("x"));

        // A locked vault is not an empty one; a missing vault names the component.
        kasa_->durum_ayarla(kasa::KasaDurumu::Hata);
        QVERIFY(hata_metni<SifreHatasi>([] { musteri_sifre::ebeyan_oku(); }).contains(QStringLiteral("okunamadı")));
        // `ebeyan_oku` raises on a locked vault, while `ebeyan_kayitli` answers false for it. A
        // caller that has to tell "locked" from "empty" needs the former.
        QVERIFY(!musteri_sifre::ebeyan_kayitli());
        kasa_->durum_ayarla(kasa::KasaDurumu::Erisilemez);
        QCOMPARE(hata_metni<SifreHatasi>([] { musteri_sifre::ebeyan_oku(); }), kimlik::kasa_eksik_cumlesi());
        QCOMPARE(hata_metni<SifreHatasi>([] { musteri_sifre::ebeyan_kaydet({{"parola", "y"}}); }),
                 kimlik::kasa_eksik_cumlesi());
        // Deleting raises nothing even when the vault can't be reached.
        musteri_sifre::ebeyan_sil();
    }

    // ---- ebeyan_api: the key store ----

    void api_etkin() {
        // `std::nullopt` stands for a variable that is not set at all.
        kok_->ortam(ebeyan_api::ORTAM_ANAHTARI, std::nullopt);
        QVERIFY(!ebeyan_api::etkin());
        kok_->ortam(ebeyan_api::ORTAM_ANAHTARI, QStringLiteral("true"));
        // A value that merely looks like "yes" doesn't switch the feature on; "1" does.
        QVERIFY(!ebeyan_api::etkin());
        kok_->ortam(ebeyan_api::ORTAM_ANAHTARI, QStringLiteral("1"));
        QVERIFY(ebeyan_api::etkin());
        QCOMPARE(ebeyan_api::kasa_temizle_sure(), 60);
    }

    void api_parcalari_data() {
        QTest::addColumn<int>("uzunluk");
        QTest::addColumn<QList<int>>("parcalar");
        // A chunk holds up to 900 characters: 1800 fill exactly two, and 1801 need a third chunk
        // of one character.
        QTest::newRow("900") << 900 << QList<int>{900};
        QTest::newRow("1800") << 1800 << QList<int>{900, 900};
        QTest::newRow("1801") << 1801 << QList<int>{900, 900, 1};
        // Eight full chunks, the longest key accepted; `api_reddi` shows that 7201 characters are
        // refused.
        QTest::newRow("7200") << 7200 << QList<int>{900, 900, 900, 900, 900, 900, 900, 900};
    }
    void api_parcalari() {
        QFETCH(int, uzunluk);
        QFETCH(QList<int>, parcalar);
        QString anahtar;
        // The alphabet repeats every 26 characters and 900 % 26 is 16, so the second chunk starts
        // with 'q' and not 'a'. Chunks joined in the wrong order would therefore not give the key
        // back.
        for (int i = 0; i < uzunluk; ++i) anahtar.append(QChar(u'a' + i % 26));
        ebeyan_api::bilgi_kaydet(anahtar, QStringLiteral("1234567890"));
        // The header holds the number and the chunk count. The key itself lies in the numbered
        // entries, counted from 1.
        QCOMPARE(kayit("ofis_ebeyan_api"),
                 QStringLiteral("{\"vkn\": \"1234567890\", \"parca\": %1}").arg(parcalar.size()));
        for (int i = 0; i < parcalar.size(); ++i)
            QCOMPARE(kayit(QStringLiteral("ofis_ebeyan_api_%1").arg(i + 1)).size(), qsizetype(parcalar[i]));
        // No chunk beyond the count may exist. With 1800 characters this catches an empty third
        // one.
        QCOMPARE(kayit(QStringLiteral("ofis_ebeyan_api_%1").arg(parcalar.size() + 1)), QStringLiteral("<yok>"));
        const auto b = ebeyan_api::bilgi_oku();
        QCOMPARE(b.anahtar, anahtar);
        QCOMPARE(b.vkn, QStringLiteral("1234567890"));
        QVERIFY(ebeyan_api::kayitli());
    }

    void api_kaydet() {
        // "Bearer " and line breaks are not part of the key.
        ebeyan_api::bilgi_kaydet(QStringLiteral("Bearer eyJhbGci\r\nOiJIUzI1\n NiJ9 "), QStringLiteral("123 456 789 01"));
        auto b = ebeyan_api::bilgi_oku();
        QCOMPARE(b.anahtar, QStringLiteral("eyJhbGciOiJIUzI1NiJ9"));
        QCOMPARE(b.vkn, QStringLiteral("12345678901"));

        // An empty key box and a new number keep the key.
        ebeyan_api::bilgi_kaydet(QString(), QStringLiteral("9876543210"));
        b = ebeyan_api::bilgi_oku();
        QCOMPARE(b.anahtar, QStringLiteral("eyJhbGciOiJIUzI1NiJ9"));
        QCOMPARE(b.vkn, QStringLiteral("9876543210"));

        // A long key replaced by a short one leaves no chunk of the old one behind.
        ebeyan_api::bilgi_kaydet(QString(2000, 'k'), QString());
        QCOMPARE(kayit("ofis_ebeyan_api_3").size(), qsizetype(200));
        // The short key needs one chunk, so the second and third have to be deleted by the save.
        ebeyan_api::bilgi_kaydet(QStringLiteral("kisa"), QString());
        QCOMPARE(kayit("ofis_ebeyan_api_2"), QStringLiteral("<yok>"));
        QCOMPARE(kayit("ofis_ebeyan_api_3"), QStringLiteral("<yok>"));
        QCOMPARE(ebeyan_api::bilgi_oku().anahtar, QStringLiteral("kisa"));

        // Removes the header as well as the chunks; repeating it on the empty vault below raises
        // nothing.
        ebeyan_api::bilgi_sil();
        QVERIFY(kasa_->kayitlar().empty());
        QVERIFY(!ebeyan_api::kayitli());
        ebeyan_api::bilgi_sil();
    }

    void api_reddi_data() {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("vkn");
        QTest::addColumn<QString>("cumle");
        // Nothing is left of the text once the prefix and the blanks are gone, and no earlier key
        // is stored that could be kept.
        QTest::newRow("anahtarsız") << "  Bearer  " << "1234567890" << "API anahtarı girilmedi.";
        QTest::newRow("9 hane") << "abc" << "123456789"
                                << "Mali müşavirin VKN'si (10 hane) ya da TCKN'si (11 hane) girilmeli.";
        // A text without digits is treated as a wrong number, with the same sentence as nine
        // digits.
        QTest::newRow("VKN yok") << "abc" << "VKN"
                                 << "Mali müşavirin VKN'si (10 hane) ya da TCKN'si (11 hane) girilmeli.";
        // One character more than eight chunks of 900 can hold.
        QTest::newRow("7201") << QString(7201, 'a') << "1234567890"
                              << "API anahtarı beklenenden çok uzun — tamamını kopyaladığınızdan emin olun.";
    }
    void api_reddi() {
        QFETCH(QString, anahtar);
        QFETCH(QString, vkn);
        QFETCH(QString, cumle);
        QCOMPARE(hata_metni<SifreHatasi>([&] { ebeyan_api::bilgi_kaydet(anahtar, vkn); }), cumle);
        // `init` gave this row a new vault, so the counts are absolute. The delete count shows
        // that old chunks aren't cleared before the input is accepted.
        QCOMPARE(kasa_->yazma_sayisi(), 0);
        QCOMPARE(kasa_->silme_sayisi(), 0);
    }

    void api_okuma() {
        // A key found by a robot may come without a number.
        ebeyan_api::bilgi_kaydet(QStringLiteral("anahtar"), QString(), false);
        QCOMPARE(ebeyan_api::bilgi_oku().anahtar, QStringLiteral("anahtar"));
        QVERIFY(!ebeyan_api::kayitli());

        // The older layout kept the key in the header.
        kasa_->yaz(ebeyan_api::KASA_HESABI, QStringLiteral("{\"vkn\": \"1234567890\", \"anahtar\": \"eski\"}"));
        QCOMPARE(ebeyan_api::bilgi_oku().anahtar, QStringLiteral("eski"));

        // A header naming a chunk that is not there reads as no key, never as part of one.
        kasa_->yaz(ebeyan_api::KASA_HESABI, QStringLiteral("{\"vkn\": \"1234567890\", \"parca\": 2}"));
        kasa_->yaz(QStringLiteral("ofis_ebeyan_api_1"), QString(900, 'a'));
        QVERIFY(ebeyan_api::bilgi_oku().anahtar.isEmpty());
        QVERIFY(!ebeyan_api::kayitli());

        // Chunks without their header (a store cut short) read as nothing.
        kasa_->sil(ebeyan_api::KASA_HESABI);
        QVERIFY(ebeyan_api::bilgi_oku().anahtar.isEmpty());
        // An unreadable header gives an empty result, as a missing one does, and no error.
        kasa_->yaz(ebeyan_api::KASA_HESABI, QStringLiteral("bozuk"));
        QVERIFY(ebeyan_api::bilgi_oku().anahtar.isEmpty());

        // An unreachable vault raises on reading but not in `kayitli` or `bilgi_sil`.
        kasa_->durum_ayarla(kasa::KasaDurumu::Erisilemez);
        QCOMPARE(hata_metni<SifreHatasi>([] { ebeyan_api::bilgi_oku(); }), kimlik::kasa_eksik_cumlesi());
        QVERIFY(!ebeyan_api::kayitli());
        ebeyan_api::bilgi_sil();
    }

    void portal_adresi_data() {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("https") << "https://dijital.gib.gov.tr" << true;
        // Blanks around the address are ignored and a path is allowed.
        QTest::newRow("yollu, boşluklu") << "  https://dijital.gib.gov.tr/portal/login " << true;
        // The scheme is compared without regard to case.
        QTest::newRow("büyük harf") << "HTTPS://dijital.gib.gov.tr" << true;
        // The host is the same as in the accepted rows, so the scheme alone is the reason for
        // refusal.
        QTest::newRow("http") << "http://dijital.gib.gov.tr" << false;
        QTest::newRow("dosya") << "file:///etc/passwd" << false;
        QTest::newRow("yerel yol") << "/usr/bin/xterm" << false;
        QTest::newRow("betik") << "javascript:alert(1)" << false;
        // A user part in front of the host is refused even when scheme and host are right.
        QTest::newRow("kullanıcılı") << "https://biri@dijital.gib.gov.tr" << false;
        QTest::newRow("boş") << "" << false;
        // The scheme is right but no host follows it.
        QTest::newRow("ana makinesiz") << "https://" << false;
    }
    void portal_adresi() {
        QFETCH(QString, adres);
        QFETCH(bool, acilir);
        QCOMPARE(ebeyan_api::acilabilir_adres(adres), acilir);
    }

    void portal_ayari() {
        // Without a setting the built-in address is used, and it has to pass the wrapper's own
        // check.
        QCOMPARE(ebeyan_api::dijital_vd_adresi(), ebeyan_api::DIJITAL_VD);
        QVERIFY(ebeyan_api::acilabilir_adres(ebeyan_api::DIJITAL_VD));
        QVERIFY(ayarlar::deger_yaz(QString::fromLatin1(ebeyan_api::DIJITAL_VD_AYARI), "http://ornek.test"));
        // The setting comes back as written. Whether an address may be opened is decided
        // separately by `acilabilir_adres`, which refuses the http scheme used here.
        QCOMPARE(ebeyan_api::dijital_vd_adresi(), QStringLiteral("http://ornek.test"));
    }
};

// The guiless main creates a core application, so these tests need no display.
QTEST_GUILESS_MAIN(TstKimlik)
#include "tst_kimlik.moc"
