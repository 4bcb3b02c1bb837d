// Decision notes of statement rows, the short form of a bank account and the frequent accounts.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/oneri.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"

#include <QtTest>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {
// The whole note in the rows numbered 9, and the ending of the note in row 4.
const QString YZ = QStringLiteral("Yapay Zeka Karar Verdi");
}

// The note and label cases are tables of plain arguments and expected text. Only `sik_hesaplar`
// needs a company folder, because its weights come from files there.
class TstOneri : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rows under one number share their `tur`. The trace text `izi` is more than a label: numbers,
    // names and keywords are picked out of it for the tooltip, so a change in its spelling changes
    // what the user reads.
    void karar_notu_data() {
        QTest::addColumn<QString>("izi");
        QTest::addColumn<QString>("atlandi");
        QTest::addColumn<QString>("vkod");
        QTest::addColumn<QString>("vadi");
        QTest::addColumn<bool>("bekleyen");
        // An int because the choice has three states: -1 is passed as an empty optional, 0 as
        // false and 1 as true.
        QTest::addColumn<int>("kullanici");  // -1: from the label
        QTest::addColumn<bool>("gecici");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("ipucu");

        // A filled `atlandi` means the movement was already booked in the other account's voucher.
        // The arrow then points left, the voucher reference replaces the plain account code, and
        // the account name "Ek" is not shown.
        QTest::newRow("1 karşı hesapta işlendi")
            << "V 102.01.002" << "102.01.002 · 30042026-1" << "102.01.002" << "Ek" << false << -1 << false
            << "Virman ← 102.01.002 · 30042026-1 fişinde işlendi" << "virman"
            << "Bankalar arası aktarım — KARŞI HESAPTA İŞLENDİ.\n\nBu hareket 102.01.002 · 30042026-1 fişinde ZATEN "
               "yazıldı; mükerrer kayıt olmasın diye bu fişe girmiyor. Yani kaybolmadı: karşılığı orada duruyor.";
        // The word in brackets after "V tespit" names how the match was found; `banka_kodu` is
        // turned into readable text, which appears in both the note and the tooltip.
        QTest::newRow("2 tespit, banka kodu")
            << "V tespit (banka_kodu)" << "" << "102.01.002" << "Ek" << false << -1 << false
            << "Virman → 102.01.002 Ek · Alıcı Banka kodundan" << "virman"
            << "Toplu koşu bu hareketi karşı hesabın ekstresindeki ters yönlü hareketle eşleştirdi (Alıcı Banka "
               "kodundan). Karar virman_tespit.json dosyasında durur; yanlışsa toplu koşu raporundaki 'Tespiti "
               "Kaldır' ile geri alın — karşı hesabın fişi bu hareketi atlamış olabilir, iki hesabı da yeniden üretin.";
        // Without brackets the source falls back to the date and amount match. The empty account
        // name must leave no double space after the code.
        QTest::newRow("2 tespit, kaynaksız") << "V tespit" << "" << "102.01.002" << "" << false << -1 << false
                                             << "Virman → 102.01.002 · tarih+tutar eşleşmesi" << "virman"
                                             << "Toplu koşu bu hareketi karşı hesabın ekstresindeki ters yönlü "
                                                "hareketle eşleştirdi (tarih+tutar eşleşmesi). Karar virman_tespit.json "
                                                "dosyasında durur; yanlışsa toplu koşu raporundaki 'Tespiti Kaldır' ile "
                                                "geri alın — karşı hesabın fişi bu hareketi atlamış olabilir, iki "
                                                "hesabı da yeniden üretin.";
        // The leading "Ö" alone marks the decision as the user's here, since `kullanici` is -1.
        // Compare the next row, where an empty trace with the same account is credited to identity
        // matching.
        QTest::newRow("3 virman, kullanıcı")
            << "Ö öğrenilmiş" << "" << "102.01.002" << "Ek" << false << -1 << false
            << "Virman → 102.01.002 Ek · Kullanıcı Karar Verdi" << "virman"
            << "Bankalar arası aktarım — BU FİŞTE İŞLENDİ.\n\nKarşılığı 102.01.002 Ek hesabına yazıldı; karşı hesabı "
               "SİZ işaretlediniz. Hareket virman defterine de düştü: o bankanın ekstresini işlediğinizde aynı "
               "hareket tekrar YAZILMAYACAK, 'karşı hesapta işlendi' diye işaretlenecek.";
        QTest::newRow("4 virman, kimlik")
            << "" << "" << "102.01.002" << "Ek" << false << -1 << false << "Virman → 102.01.002 Ek · " + YZ << "virman"
            << "Bankalar arası aktarım — BU FİŞTE İŞLENDİ.\n\nKarşılığı 102.01.002 Ek hesabına yazıldı. Karşı hesap "
               "açıklamadaki IBAN ya da şube/hesap numarasından bulundu (kimlik eşleşmesi) — tahmin değil, kimlik "
               "eşleşmesi. Hareket virman defterine de düştü: o bankanın ekstresini işlediğinizde tekrar YAZILMAYACAK.";
        // `gecici` changes the text but not the kind: the row stays "bekleyen", because the
        // temporary account holds for this run only. Row 7 shows the text for a waiting row
        // without that flag.
        QTest::newRow("5 geçici onay") << "VARSAYILAN" << "" << "" << "" << true << -1 << true
                                       << "Kullanıcı geçici hesaba bıraktı — bu koşuda" << "bekleyen"
                                       << "Bu satırı 'Kalanları Geçici Hesaba At' ile SİZ geçici hesaba bıraktınız. "
                                          "Karar yalnız bu koşu için geçerli — kalıcı kayıt yazılmadı (geçici hesaba "
                                          "öğretme motorca yasak), panel yeniden açılınca satır gene '—' gelir. "
                                          "Denetim raporu bu satırları uyarı olarak listelemeye devam eder; kural "
                                          "yazarsanız kural kazanır.";
        // The trace starts with "V?" and no counter account is given, so the row counts as waiting
        // and not as a transfer, even though it is known to be a move between own accounts.
        QTest::newRow("6 kendi, belirsiz")
            << "V? kendi hesabımız" << "" << "" << "" << true << -1 << false
            << "Kendi hesabımıza aktarım — karşı banka belirsiz" << "bekleyen"
            << "Kendi hesabınıza aktarım görünüyor (açıklamada firma unvanınız geçiyor) ama hangi bankanız olduğu "
               "belli değil — banka karşı IBAN'ı yazmamış. Karşı hesap sütununa çift tıklayıp 'KENDİ BANKA "
               "HESAPLARIM'dan işaretleyin; yoksa karşı bankanın ekstresi işlendiğinde aynı hareket iki fişte birden "
               "görünebilir.";
        QTest::newRow("7 bekleyen") << "" << "" << "" << "" << true << -1 << false
                                    << "Karar verilmedi — bekleyen hesapta" << "bekleyen"
                                    << "Hiçbir kural eşleşmedi. Karşı hesap sütununa çift tıklayıp hesabı işaretleyin "
                                       "ya da bu açıklama için kural yazın.";
        // The "~benzer" part switches the tooltip to the one for a similar description. The score
        // 0.91 is not shown to the user.
        QTest::newRow("8 kullanıcı, benzer")
            << "Ö öğrenilmiş~benzer (0.91)" << "" << "" << "" << false << -1 << false << "Kullanıcı Kararı"
            << "kullanici"
            << "Bu açıklama çekirdeğini SİZ öğrettiniz; karar benzer bir açıklamadan eşleşti (yazım farkı) — yanlışsa "
               "hesabı değiştirip yeniden öğretin.";
        // An explicit 1 wins over the trace: "K2 Kira" has the form of a company rule, yet the
        // note is the user's and the rule is not mentioned.
        QTest::newRow("8 kullanıcı, verilen") << "K2 Kira" << "" << "" << "" << false << 1 << false
                                              << "Kullanıcı Kararı" << "kullanici"
                                              << "Bu açıklama çekirdeğini SİZ öğrettiniz; karar kayıtlı olduğu için "
                                                 "kural yazmaya gerek kalmadı.";
        // The trace is split into rule number 3, name "Kira" and the keyword in brackets, and the
        // tooltip is built from these three parts.
        QTest::newRow("9 kural") << "K3 Kira (KIRA ODEME)" << "" << "" << "" << false << -1 << false << YZ
                                 << "program" << "Firma kuralı: 3. kural “Kira”, anahtar: KIRA ODEME.";
        // With no number and no name the tooltip shows "?" and a stock name, and the keyword part
        // is left out instead of being printed empty.
        QTest::newRow("9 kural, adsız") << "KK" << "" << "" << "" << false << -1 << false << YZ << "program"
                                        << "Firma kuralı: ?. kural “adsız kural”.";
        // An explicit 0 gives the program's note. The bracketed list of candidate accounts is
        // carried over whole, including its comma and arrow.
        QTest::newRow("9 belirsiz") << "K1 BELİRSİZ (ALFA -> 120.01, 320.01)" << "" << "" << "" << false << 0 << false
                                    << YZ << "program"
                                    << "Aynı unvan hesap planında birden çok hesapta var (ALFA -> 120.01, 320.01) — "
                                       "karar bilerek verilmedi.";
        // The part after " · yön: " is cut from the name and shown separately. Its presence also
        // selects the longer tooltip, which explains that the direction of the money chose between
        // several cards.
        QTest::newRow("9 cari, yön")
            << "K1 cari (ALFA LTD · yön: çıkış)" << "" << "" << "" << false << -1 << false << YZ << "program"
            << "Hesap planındaki cari unvanı eşleşti (ALFA LTD) ama aynı unvan BİRDEN ÇOK kartta duruyor — hangisi "
               "olduğuna paranın yönü karar verdi (çıkış). Para çıkışında borç kartı (32x/33x), girişinde alacak kartı "
               "(12x/13x) seçilir. Yanlışsa bu cariye kural yazın: kural bu seçimi ezer ve o carinin bütün hareketleri "
               "hep aynı hesaba gider.";
        // The name itself ends in a bracket, so only the outer pair may be removed. Stopping at
        // the first closing bracket would give "ALFA LTD (İST".
        QTest::newRow("9 cari") << "K1 cari (ALFA LTD (İST))" << "" << "" << "" << false << -1 << false << YZ
                                << "program" << "Hesap planındaki cari unvanı eşleşti: ALFA LTD (İST)";
        // The same empty trace as in row 7, but `bekleyen` is false: the row has an account, only
        // the reason for it is not recorded.
        QTest::newRow("9 kayıttan") << "" << "" << "" << "" << false << -1 << false << YZ << "program"
                                    << "Kayıttan okundu: karar üretilmiş fişten geliyor, hangi kuralın yazdığı fişte "
                                       "tutulmuyor. Ayrıntı için 'Fişi Yeniden Denetle'.";
        // A trace that fits none of the known forms is shown as it is, so its details are not
        // lost.
        QTest::newRow("9 başka") << "V 102.01.003 (banka kodu)" << "" << "" << "" << false << -1 << false << YZ
                                 << "program" << "V 102.01.003 (banka kodu)";
    }
    void karar_notu() {
        QFETCH(QString, izi);
        QFETCH(QString, atlandi);
        QFETCH(QString, vkod);
        QFETCH(QString, vadi);
        QFETCH(bool, bekleyen);
        QFETCH(int, kullanici);
        QFETCH(bool, gecici);
        QFETCH(QString, metin);
        QFETCH(QString, tur);
        QFETCH(QString, ipucu);
        // The int column is mapped back to the optional in this call; any negative value counts as
        // no explicit choice.
        const oneri::KararNotu n =
            oneri::karar_notu(izi, atlandi, vkod, vadi, bekleyen,
                              kullanici < 0 ? std::nullopt : std::optional<bool>(kullanici == 1), gecici);
        QCOMPARE(n.metin, metin);
        QCOMPARE(n.tur, tur);
        QCOMPARE(n.ipucu, ipucu);
    }

    void virman_etiketi_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("beklenen");
        // The spaces are dropped before the number is shortened: the last two groups "0000" and
        // "01" join to end in 0001, and with the first four characters this gives TR12…0001.
        QTest::newRow("gruplu IBAN") << "102.01.002" << "Ziraat - TR12 0001 0000 0000 0000 0000 01"
                                     << "102.01.002 Ziraat - TR12…0001";
        // Only the number is shortened; the text after it stays.
        QTest::newRow("bitişik IBAN, sonrası") << "102.01" << "TR120001000000000000000001 (vadesiz)"
                                               << "102.01 TR12…0001 (vadesiz)";
        // "TR" followed by two digits is not enough to count as an account number, so the name is
        // left whole.
        QTest::newRow("IBAN yok") << "102.01" << "Ana Banka TR 12" << "102.01 Ana Banka TR 12";
        // With either part empty, no separating space may remain at the start or end of the label.
        QTest::newRow("kod yok") << "" << "Ziraat - TR12 0001 0000 0000 0000 0000 01" << "Ziraat - TR12…0001";
        QTest::newRow("ad yok") << "102.01" << "" << "102.01";
    }
    void virman_etiketi() {
        QFETCH(QString, kod);
        QFETCH(QString, ad);
        QFETCH(QString, beklenen);
        QCOMPARE(oneri::virman_etiketi(kod, ad), beklenen);
    }

    // Learned counts, rules and the user's fresh choices weigh in; only offered codes come back.
    void sik_hesaplar() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        const QList<QPair<QString, QString>> secenekler = {{"600.01", "A"}, {"770.01", "B"}, {"760.01", "C"}, {"153.01", "D"}};
        // Before the test has written any rule or learned record there is nothing to rank, and the
        // offered accounts are not used as a fallback.
        QVERIFY(oneri::sik_hesaplar(f.dizin(), secenekler).isEmpty());

        Json kural = FirmaKurucu::ana_kural("102.01.001", "Ana - TR00", "320.99");
        kural["kurallar"].push_back({{"sira", 2}, {"ad", "Kira"}, {"tip", "icerir"}, {"hesap", "770.01"}});
        kural["kurallar"].push_back({{"sira", 3}, {"ad", "Kira 2"}, {"tip", "icerir"}, {"hesap", "770.01"}});
        // Neither this account nor 999.98 below is among the offered ones. The latter has the
        // highest learned count, 50, and still must not appear or take a place in the result.
        kural["kurallar"].push_back({{"sira", 4}, {"ad", "Dış"}, {"tip", "icerir"}, {"hesap", "999.99"}});
        f.kural_yaz(kural);
        f.json_yaz("ogrenilen.json",
                   {{"kayitlar", Json::array({Json{{"pi", "SATIS"}, {"hesap", "600.01"}, {"adet", 5}},
                                              Json{{"pi", "YEMEK"}, {"hesap", "760.01"}, {"adet", 0}},
                                              Json{{"pi", "DIS"}, {"hesap", "999.98"}, {"adet", 50}}})}});
        using L = QList<QPair<QString, QString>>;
        // The learned count of 5 puts 600.01 ahead of 770.01 with its two rules. 760.01 has a
        // count of 0 and is still listed, last. The names come from the offered list. The extra
        // parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE(oneri::sik_hesaplar(f.dizin(), secenekler), (L{{"600.01", "A"}, {"770.01", "B"}, {"760.01", "C"}}));
        // 153.01 appears in no rule or learned record, yet choosing it twice lifts it above the
        // learned count of 5. The repeated code adds weight but is returned once.
        QCOMPARE(oneri::sik_hesaplar(f.dizin(), secenekler, {"153.01", "153.01"}),
                 (L{{"153.01", "D"}, {"600.01", "A"}, {"770.01", "B"}, {"760.01", "C"}}));
        // The limit cuts the ranked list from its end, so the two strongest accounts remain.
        QCOMPARE(oneri::sik_hesaplar(f.dizin(), secenekler, {}, 2), (L{{"600.01", "A"}, {"770.01", "B"}}));
    }
};

QTEST_GUILESS_MAIN(TstOneri)
#include "tst_oneri.moc"
