// Role accounts: the saving gate (every reason, nothing written on a refusal, the file gone
// when no mapping remains), the strict leaf test, extra-word cleaning, single-role removal
// and restore, suggestions, the pending note's texts, and the engine booking through a saved
// role.
#include "Banka_Aktarim/karar.h"
#include "Banka_Aktarim/kurallar.h"
#include "Cekirdek/firma/rol_hesaplari.h"
#include "destek/dosya_yardim.h"
#include "destek/firma_kurucu.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;
namespace rh = cekirdek::rol_hesaplari;

namespace {

// Expected and given JSON are written as text, which keeps them close to what stands in the file.
Json js(const char* t) { return Json::parse(t); }

// Built from the company folder independently of the module, so a change of the storage place
// would be noticed here.
QString harita_yolu(const FirmaKurucu& f) { return QDir(f.dizin()).filePath("Firma_Ozel_Kurallar/rol_hesaplari.json"); }

Json dosya(const QString& yol) { return Json::parse(test_destek::dosya_oku(yol).toStdString()); }

// A small chart holding main accounts and postable ones together. 770.01 is missing on purpose
// between 770 and 770.01.005, and 361 has a sub-account, so a code can exist in the chart and
// still be no valid target.
const rh::Plan PLAN = {{"102.01.001", "ANA BANKA"},
                       {"320.99", "BEKLEYEN"},
                       {"361", "ÖDENECEK SOSYAL GÜVENLİK KESİNTİLERİ"},
                       {"361.01", "SGK PRİMLERİ"},
                       {"770", "GENEL YÖNETİM GİDERLERİ"},
                       {"770.01.005", "BANKA GİDERLERİ"},
                       {"780", "FİNANSMAN GİDERLERİ"},
                       {"780.01", "BANKA MASRAFLARI"},
                       {"780.02", "KREDİ FAİZ GİDERLERİ"}};

} // namespace

// The tests share no state: each one that needs files makes its own root and company. The root is
// declared first, because the company is built inside it and must be destroyed before it.
class TstRolHesaplari : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roller_genel_dosyadan() {
        // BSMV comes before the bank fees, so "… ÜCRETİ BSMV" is a BSMV movement.
        QCOMPARE(rh::DOSYA_ADI, banka_aktarim::ROL_HESAPLARI_ADI);
        const QList<rh::Rol> r = rh::roller();
        // A lower limit and not an exact count, so new roles can be added. The positions of the
        // first two are fixed, because the first matching role wins.
        QVERIFY(r.size() >= 7);
        QCOMPARE(r[0].kod, QStringLiteral("BSMV"));
        QCOMPARE(r[1].kod, QStringLiteral("BANKA_MASRAF"));
        QStringList kodlar;
        for (const rh::Rol& x : r) {
            kodlar << x.kod;
            // A role without keywords would match no movement; one without prefixes or a chart
            // hint could not be suggested from the chart.
            QVERIFY2(!x.anahtarlar.isEmpty() && !x.onek.isEmpty() && !x.plan_ipucu.isEmpty(), qPrintable(x.kod));
        }
        for (const char* k : {"KREDI_FAIZ", "KREDI_KARTI", "CEK", "POS_NET", "SGK"}) QVERIFY2(kodlar.contains(k), k);
        // Returns the role and the keyword that matched, so callers can show the user why a
        // movement was assigned to it.
        const auto [rol, kelime] = rh::uyan_rol(QStringLiteral("EFT ÜCRETİ BSMV"));
        QVERIFY(rol);
        QCOMPARE(rol->kod, QStringLiteral("BSMV"));
        QCOMPARE(kelime, QStringLiteral("BSMV"));
        // A blank description gives a null role, so callers have to test the pointer before they
        // use it.
        QVERIFY(!rh::uyan_rol(QStringLiteral("   ")).first);
    }

    void kayit_kapisi() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        const QString yol = harita_yolu(f);
        // The total is taken from the role list, so the expected text stays right when roles are
        // added.
        QCOMPARE(rh::ozet(f.dizin()), QStringLiteral("Ortak hesap tanımı yok (%1 rol tanımlanabilir)").arg(rh::roller().size()));

        // Extra words are cleaned; the name falls back to the chart's.
        rh::YazmaSonucu s = rh::yaz(f.dizin(), js(R"({"BSMV":{"kod":" 780.01 ","ad":"","ek_anahtarlar":["bsmv ","BSMV","ab"]},
                                                       "SGK":{"kod":"361.01","ad":"SGK"}})"),
                                    PLAN);
        QVERIFY2(s.tamam, qPrintable(s.sebepler.join(" · ")));
        // The code is trimmed. "bsmv " and "BSMV" are one word after trimming and folding case,
        // and the first spelling stays; the two-letter "ab" is dropped. SGK was given no extra
        // words, so its entry gets no such field.
        QCOMPARE(dosya(yol), js(R"({"roller":{"BSMV":{"kod":"780.01","ad":"BANKA MASRAFLARI","ek_anahtarlar":["bsmv"]},
                                               "SGK":{"kod":"361.01","ad":"SGK"}},"_sema":1})"));
        QVERIFY(rh::kayitli_mi(f.dizin()));
        QCOMPARE(rh::ozet(f.dizin()), QStringLiteral("2/%1 rol için ortak hesap tanımlı").arg(rh::roller().size()));

        // One undefined role and one valid role: every reason, nothing written.
        const QByteArray once = test_destek::dosya_oku(yol);
        // No chart is passed, so the codes are not looked up in one; the role names and the rent
        // rule are still checked. BOS is an unknown role too, but its code is blank, so it counts
        // as no mapping and gives no reason.
        s = rh::yaz(f.dizin(), js(R"({"YOK":{"kod":"780.01"},"KREDI_FAIZ":{"kod":"780.02"},"BOS":{"kod":"  "},
                                     "KIRA":{"kod":"770.01.005"}})"));
        QVERIFY(!s.tamam);
        // The reasons are collected instead of stopping at the first, so the user sees them
        // together. They follow the order of the input.
        QCOMPARE(s.sebepler, (QStringList{QStringLiteral("tanınmayan rol: YOK"),
                                          QStringLiteral("Kira ödemeleri faturayla giderleşir — banka ödemesi doğrudan "
                                                         "gider hesabına (770.01.005) yazılmaz, tedarikçinin cari/borç "
                                                         "hesabını (320 · 329 · 336) seçin")}));
        // KREDI_FAIZ was valid in itself but is not saved either: a map is accepted as a whole or
        // not at all.
        QCOMPARE(test_destek::dosya_oku(yol), once);

        // A map of blank codes deletes the file and succeeds.
        s = rh::yaz(f.dizin(), js(R"({"BSMV":{"kod":""},"SGK":"361.01"})"));
        // An entry that is plain text and not an object, like SGK here, counts as no mapping, just
        // as a blank code does.
        QVERIFY(s.tamam);
        QVERIFY(s.sebepler.isEmpty());
        QVERIFY(!QFileInfo::exists(yol));
        QVERIFY(!rh::kayitli_mi(f.dizin()));
        // Saving an empty map when no file exists also succeeds, so clearing twice is harmless.
        QVERIFY(rh::yaz(f.dizin(), Json::object()).tamam);
    }

    void plan_denetimi_data() {
        // baslik_planda decides whether 770.01 itself is in the chart. With it, the same code
        // changes from "not in the chart" to "heading account", because 770.01.005 lies below it.
        QTest::addColumn<bool>("baslik_planda");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("sebep");
        const QString ana = QStringLiteral("770 ana hesaptır — fiş ana hesaba yazılmaz, alt hesabını seçin (ör. 770.01)");
        QTest::newRow("yaprak") << false << "770.01.005" << "";
        QTest::newRow("planda yok") << false << "770.01" << "BSMV: 770.01 hesap planında yok";
        // 770 is in the chart and has accounts below it, so it would also count as a heading. The
        // main account test comes first and gives the more helpful reason, which names no role.
        QTest::newRow("ana hesap önce") << false << "770" << ana;
        QTest::newRow("başlık") << true << "770.01"
                                << "BSMV: 770.01 BAŞLIK hesap — altında kırılım var, Velon başlık hesaba fiş yazmaz";
        QTest::newRow("başlıklı planda yaprak") << true << "770.01.005" << "";
    }

    void plan_denetimi() {
        QFETCH(bool, baslik_planda);
        QFETCH(QString, kod);
        QFETCH(QString, sebep);
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        rh::Plan plan{{"770", "GİDERLER"}, {"770.01.005", "BANKA"}};
        // The heading is added to a local chart, so the data rows do not influence each other.
        if (baslik_planda) plan.insert("770.01", "ALT");
        Json e;
        e["BSMV"] = {{"kod", kod.toStdString()}, {"ad", "x"}};
        const rh::YazmaSonucu s = rh::yaz(f.dizin(), e, plan);
        QCOMPARE(s.tamam, sebep.isEmpty());
        QCOMPARE(s.sebepler, sebep.isEmpty() ? QStringList() : QStringList{sebep});
        // The file is there exactly when the code was accepted, which ties the reported result to
        // what happened on disk.
        QCOMPARE(QFileInfo::exists(harita_yolu(f)), sebep.isEmpty());
    }

    void yapraklar_ve_temizlik() {
        // 100 has nothing below it and is still no leaf, because a three-digit main account is
        // never a posting target. 770.01.005 is a leaf even though its parent 770.01 is missing.
        QCOMPARE(rh::yapraklar({{"770", ""}, {"770.01.005", ""}, {"100", ""}, {"102.01", ""}, {"102.01.001", ""}}),
                 (QSet<QString>{"770.01.005", "102.01.001"}));
        // Inner spaces are reduced to one before duplicates are looked for, so "eft   ücreti" and
        // "EFT ÜCRETİ" are the same word. The first spelling is kept.
        QCOMPARE(rh::ek_temizle({" bsmv ", "BSMV", "ab", "eft   ücreti", "EFT ÜCRETİ", "  "}),
                 (QStringList{"bsmv", "eft ücreti"}));
    }

    void rol_kaldir_ve_geri_koy() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        const QString yol = harita_yolu(f);
        // Written directly to disk, because the saving gate would refuse the main account 361.
        f.json_yaz("Firma_Ozel_Kurallar/rol_hesaplari.json",
                   js(R"({"not":"elle","roller":{"BSMV":{"kod":"780.01","ad":"B"},"SGK":{"kod":"361","ad":"eski"}},"_sema":1})"));
        // The other mapping (no longer valid: a main account) does not block the removal.
        auto [alinan, sebep] = rh::rol_kaldir(f.dizin(), "BSMV");
        QVERIFY(sebep.isEmpty());
        // The removed mapping is handed back unchanged, so the caller can use it to undo the
        // removal.
        QCOMPARE(*alinan, js(R"({"kod":"780.01","ad":"B"})"));
        // The removal takes out one role and keeps the rest, including the top-level "not" that
        // the module did not write.
        QCOMPARE(dosya(yol), js(R"({"not":"elle","roller":{"SGK":{"kod":"361","ad":"eski"}},"_sema":1})"));
        QCOMPARE(rh::rol_kaldir(f.dizin(), "BSMV").second, QStringLiteral("bu rolün kayıtlı eşlemesi yok"));
        // The last mapping goes with its file; the restore brings it back.
        QVERIFY(rh::rol_kaldir(f.dizin(), "SGK").first);
        // The whole file goes, and "not" with it, so the restored file below has no such field.
        QVERIFY(!QFileInfo::exists(yol));
        QVERIFY(rh::rol_geri_koy(f.dizin(), "BSMV", *alinan));
        QCOMPARE(dosya(yol), js(R"({"roller":{"BSMV":{"kod":"780.01","ad":"B"}},"_sema":1})"));
        // A file of a newer schema is never overwritten.
        f.json_yaz("Firma_Ozel_Kurallar/rol_hesaplari.json",
                   js(R"({"roller":{"BSMV":{"kod":"780.01"},"SGK":{"kod":"361.01"}},"_sema":9})"));
        // The refusal names the path, and no mapping is returned, since nothing was removed.
        QCOMPARE(rh::rol_kaldir(f.dizin(), "SGK").second, QStringLiteral("dosya yazılamadı: %1").arg(yol));
        const rh::YazmaSonucu s = rh::yaz(f.dizin(), js(R"({"SGK":{"kod":"361.01"}})"));
        QCOMPARE(s.sebepler, QStringList{QStringLiteral("dosya yazılamadı: %1").arg(yol)});
        // Restoring writes to the same file, so it is refused under the newer schema as well.
        QVERIFY(!rh::rol_geri_koy(f.dizin(), "KIRA", js(R"({"kod":"336.01"})")));
        QCOMPARE(dosya(yol)["_sema"], Json(9));
    }

    void oneriler() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        Json ana = FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR1", "320.99");
        // The target name is left blank on purpose, so the suggestion has to take it from the
        // chart.
        ana["kurallar"].push_back(js(R"({"sira":2,"tip":"icerir","anahtarlar":["MASRAF"],"hesap":"780.01","hesap_adi":""})"));
        f.kural_yaz(ana);
        Json ek = FirmaKurucu::ana_kural("102.01.002", "Ek Banka - TR2", "320.99", "F", "E");
        ek["kurallar"].push_back(js(R"({"sira":2,"tip":"icerir","anahtarlar":["bsmv"],"hesap":"770.01.005","hesap_adi":"EK BSMV"})"));
        // Competes with the main file's rule for the bank fee role. It points to another account,
        // so the result shows which file won.
        ek["kurallar"].push_back(js(R"({"sira":3,"tip":"icerir","anahtarlar":["masraf"],"hesap":"780.02"})"));
        f.kural_yaz(ek, "banka_aktarim_kurallari_ek.json");
        QMap<QString, rh::Oneri> o = rh::oner(f.dizin(), PLAN);
        // The rule's own target name, "EK BSMV", is preferred to the chart's "BANKA GİDERLERİ".
        // The source names the file and the keyword, which is shown in capitals although the rule
        // has "bsmv".
        QCOMPARE(o.value("BSMV"), (rh::Oneri{"770.01.005", "EK BSMV", "kural: banka_aktarim_kurallari_ek.json (BSMV)"}));
        // The main file's rule wins; a rule without a target name takes the chart's.
        QCOMPARE(o.value("BANKA_MASRAF"),
                 (rh::Oneri{"780.01", "BANKA MASRAFLARI", "kural: banka_aktarim_kurallari.json (MASRAF)"}));
        // From chart names, within the role's prefixes and leaves only.
        QCOMPARE(o.value("KREDI_FAIZ"), (rh::Oneri{"780.02", "KREDİ FAİZ GİDERLERİ", "hesap planı adı"}));
        // 361 lies within the prefixes too, but it is a main account, so the sub-account 361.01 is
        // suggested.
        QCOMPARE(o.value("SGK"), (rh::Oneri{"361.01", "SGK PRİMLERİ", "hesap planı adı"}));
        QVERIFY(!o.contains("CEK"));
        // Options restrict the allowed codes.
        o = rh::oner(f.dizin(), PLAN, QList<rh::Secenek>{{"780.02", "KREDİ FAİZ GİDERLERİ"}});
        // The suggestions for BSMV, bank fees and SGK point to codes outside the list and
        // disappear, whether they came from a rule or from the chart.
        QCOMPARE(o.keys(), QStringList{"KREDI_FAIZ"});
        // The choices leave out the bank accounts and their pending account.
        rh::Plan plan = PLAN;
        // The second bank account joins a copy of the chart, so both accounts named by the two
        // rule files have to be left out, and 320.99 with them.
        plan.insert("102.01.002", "EK BANKA");
        const QList<rh::Secenek> s = rh::secenekler(f.dizin(), plan);
        QStringList kodlar;
        for (const auto& x : s) kodlar << x.first;
        QCOMPARE(kodlar, (QStringList{"361.01", "770.01.005", "780.01", "780.02"}));
    }

    void bekleyen_notlari() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        // Without a company folder no saved role can be looked up, so there is no note even though
        // the text fits a role.
        QVERIFY(!rh::bekleyen_notu({}, "EFT ÜCRETİ BSMV"));
        QVERIFY(!rh::bekleyen_notu(f.dizin(), "MARKET ALIŞVERİŞİ"));
        auto n = rh::bekleyen_notu(f.dizin(), "EFT ÜCRETİ BSMV");
        QVERIFY(n);
        QCOMPARE(n->kisa, QStringLiteral("Ortak hesap kaydedilmemiş — BSMV"));
        QCOMPARE(n->ipucu,
                 QStringLiteral("Bu açıklama 'BSMV' rolüne uyuyor (aranan: 'BSMV'), ama bu rol için ortak hesap "
                                "KAYDEDİLMEMİŞ — o yüzden çözülmedi.\n\nBankalar › Ortak Hesaplar… → hesabı seçin (mavi "
                                "öneriler kaydedilene kadar uygulanmaz) → Kaydet → Aktarımı Çalıştır. Kayıt firmanın "
                                "BÜTÜN banka hesaplarında geçerli olur."));
        // After a save the cache sees the new file (its signature changed); an extra word fits too.
        Json ana = FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR1", "320.99");
        // Shared roles are switched off for this account, and the note still appears. That is why
        // its text ends by naming this setting as a possible cause.
        ana["ortak_roller"] = false;
        f.kural_yaz(ana);
        QVERIFY(rh::yaz(f.dizin(), js(R"({"SGK":{"kod":"361.01","ad":"SGK PRİMLERİ","ek_anahtarlar":["4A BORCU"]}})")).tamam);
        // The description is in lower case and the extra word in capitals, so extra words match
        // without regard to case, like the built-in keywords.
        n = rh::bekleyen_notu(f.dizin(), "4a borcu nisan");
        QVERIFY(n);
        QCOMPARE(n->kisa, QStringLiteral("Ortak hesap tanımlı — yeniden üretin"));
        QCOMPARE(n->ipucu,
                 QStringLiteral("Bu açıklama 'SGK prim ödemeleri' rolüne uyuyor (aranan: '4A BORCU') ve ortak hesabı "
                                "kayıtlı: 361.01 SGK PRİMLERİ.\n\nEkrandaki sonuç bu kayıttan ÖNCE üretilmiş — Aktarımı "
                                "Çalıştır ile yeniden üretin. Yine bekleyende kalırsa o hesabın kural dosyasında ortak "
                                "roller kapatılmış olabilir (\"ortak_roller\": false)."));
        // A recorded target that fails the target test gives no note.
        f.json_yaz("Firma_Ozel_Kurallar/rol_hesaplari.json", js(R"({"roller":{"SGK":{"kod":"361","ad":"x"}},"_sema":1})"));
        // The words fit the role and a mapping is on file, but 361 is a main account. Advice to
        // run the transfer again would be wrong here, because the engine could not book to it.
        QVERIFY(!rh::bekleyen_notu(f.dizin(), "SGK PRIM"));
    }

    void motor_kayitli_rolle_yazar() {
        // An account without its own BSMV and fee rules books "EFT ÜCRETİ BSMV" through the
        // saved BSMV role, numbered from 1001 and ahead of the fee role.
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        f.kural_yaz(FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR1", "320.99"));
        // The fee role is saved first on purpose. The rule numbers follow the order of the role
        // list, not of the file, so BSMV still becomes 1001 and the fee role 1002.
        QVERIFY(rh::yaz(f.dizin(), js(R"({"BANKA_MASRAF":{"kod":"780.01"},"BSMV":{"kod":"770.01.005"}})"), PLAN).tamam);
        // Loading adds the saved roles to the bank's own rules, so the engine receives them as
        // ordinary rules and needs no separate path for them.
        const Json kural = banka_aktarim::kurallari_yukle(f.dizin());
        fis_ortak::HesapPlani plan;
        for (auto it = PLAN.cbegin(); it != PLAN.cend(); ++it) plan.ekle(it.key(), it.value());
        banka_aktarim::Hareket iz;
        const banka_aktarim::Karar k =
            banka_aktarim::hesap_bul("EFT ÜCRETİ BSMV", kural["kurallar"], {}, plan, kural["varsayilan_hesap"],
                                     Json::object(), nullptr, Json::object(), nullptr, std::nullopt, &iz);
        QCOMPARE(k.kod, QStringLiteral("770.01.005"));
        // The rule label shows the number, the role's name and, in brackets, the keyword that
        // matched. The number sets a shared role apart from the account's own rules.
        QCOMPARE(k.kural, QStringLiteral("K1001 Ortak: BSMV (BSMV)"));
        const banka_aktarim::Karar m =
            banka_aktarim::hesap_bul("HAVALE MASRAFI", kural["kurallar"], {}, plan, kural["varsayilan_hesap"],
                                     Json::object(), nullptr, Json::object(), nullptr, std::nullopt, &iz);
        // This text contains no BSMV, so the first shared rule does not match and the fee role
        // behind it gets its turn.
        QCOMPARE(m.kural, QStringLiteral("K1002 Ortak: Banka masraf ve komisyonları (MASRAF)"));
    }
};

QTEST_GUILESS_MAIN(TstRolHesaplari)
#include "tst_rol_hesaplari.moc"
