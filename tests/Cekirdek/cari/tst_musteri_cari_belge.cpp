// A client's documents folder and documents, and the Downloads copies: names with type
// prefixes, free names never overwriting, names from outside made safe, the safety copy of a
// replaced document, the folder name of a client and its guard.
#include "Cekirdek/hizmet/hatalar.h"
#include "Altyapi/yol_korumasi.h"
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/firma/firma.h"

#include "Cekirdek/firma/firma_silme.h"
#include "Cekirdek/firma/temizlik.h"
#include "dosya_yardim.h"
#include "cumle.h"
#include "gecici_kok.h"

#include <QDirIterator>
#include <QtTest>

using namespace cekirdek;
using namespace cekirdek::musteri_cari;
using altyapi::Json;

namespace {

// Hands the path back so that a test can create a file inside the call it checks. A failed write
// just warns; the test then fails at a later check that needs the file.
QString yaz(const QString& yol, const QByteArray& icerik = "x") {
    if (!test_destek::dosya_yaz(yol, icerik)) qWarning("yazılamadı: %s", qPrintable(yol));
    return yol;
}

// The file has to be open before its time can be set. ReadWrite does not truncate, so the content
// stays as written.
void zaman_koy(const QString& yol, const QDateTime& z) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadWrite) || !f.setFileTime(z, QFileDevice::FileModificationTime)) qWarning("zaman konamadı");
}

// Every file under `kok`, relative to it, sorted.
QStringList tum_dosyalar(const QString& kok) {
    QStringList l;
    // Hidden files are included, so a leftover under a dot name would show up in a before/after
    // comparison. The iterator promises no order, hence the sort below.
    QDirIterator it(kok, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) l << QDir(kok).relativeFilePath(it.next());
    l.sort();
    return l;
}

// Keeps the order in which belgeler returns the documents, so a comparison with this list checks
// the sorting as well as the names.
QStringList adlar(const QString& klasor) {
    QStringList l;
    for (const Belge& b : belgeler(klasor)) l << b.ad;
    return l;
}

} // namespace

// QtTest runs the slots in the order of their declaration, and that order matters here: degistirme
// counts its safety copies exactly, so a slot that replaces documents has to come after it.
class TstMusteriCariBelge : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ekleme_ve_liste() {
        GeciciKok kok;
        const QString klasor = kok.yol("musteri/KAYA");
        const QString levha = yaz(kok.yol("kaynak/levha.pdf"), "levha");
        zaman_koy(levha, QDateTime(QDate(2025, 3, 4), QTime(5, 6)));
        QCOMPARE(QFileInfo(belge_ekle(klasor, levha, "Vergi Levhası")).fileName(), QStringLiteral("Vergi Levhası - levha.pdf"));
        // The second copy of the same source takes a number, which starts at 2 and stands before
        // the extension: "levha.pdf", then "levha (2).pdf".
        QCOMPARE(QFileInfo(belge_ekle(klasor, levha, "Vergi Levhası")).fileName(),
                 QStringLiteral("Vergi Levhası - levha (2).pdf"));
        // A name that already carries the prefix keeps it; "Diğer" adds none.
        const QString onekli = yaz(kok.yol("kaynak/Kimlik - a.pdf"));
        QCOMPARE(QFileInfo(belge_ekle(klasor, onekli, "Kimlik")).fileName(), QStringLiteral("Kimlik - a.pdf"));
        QCOMPARE(QFileInfo(belge_ekle(klasor, yaz(kok.yol("kaynak/not.txt")), DIGER)).fileName(), QStringLiteral("not.txt"));
        // Adding a file onto itself copies nothing.
        const QString kendi = QDir(klasor).filePath("not.txt");
        QCOMPARE(belge_ekle(klasor, kendi, DIGER), kendi);
        // The Office lock file, the dot file and the subfolder made here must stay out of the
        // list, which therefore holds four names below.
        yaz(QDir(klasor).filePath("~$kilit.docx"));
        yaz(QDir(klasor).filePath(".gizli"));
        QDir(klasor).mkdir("alt");

        const QList<Belge> l = belgeler(klasor);
        // The order ignores case: by character code "Vergi" would come before "not". "levha
        // (2).pdf" precedes "levha.pdf" because a space sorts before a dot.
        QCOMPARE(adlar(klasor), (QStringList{"Kimlik - a.pdf", "not.txt", "Vergi Levhası - levha (2).pdf",
                                             "Vergi Levhası - levha.pdf"}));
        QCOMPARE(l[0].tur, QStringLiteral("Kimlik"));
        // A name without a known prefix has an empty type here, not DIGER.
        QCOMPARE(l[1].tur, QString());
        QCOMPARE(l[3].tarih, QStringLiteral("2025-03-04 05:06"));  // the copy keeps the source's time
        // The size is in bytes: the source was written with the five letters of "levha".
        QCOMPARE(l[3].boyut, qint64(5));
        QCOMPARE(test_destek::durus([&] { belge_ekle(klasor, kok.yol("yok.pdf"), "Kimlik"); }),
                 QStringLiteral("Dosya bulunamadı: %1").arg(QDir::toNativeSeparators(kok.yol("yok.pdf"))));
        // A folder that does not exist gives an empty list and raises no error.
        QVERIFY(belgeler(kok.yol("yok")).isEmpty());
    }

    // A type is one of the fixed ones; any other text (a path, "..") is refused with a sentence
    // before a file is copied or moved, by every operation that puts a type into a name.
    void yabanci_tur_data() {
        QTest::addColumn<QString>("tur");
        // The %1 stands for the temporary root, which exists only once the test runs; yabanci_tur
        // fills it in.
        QTest::newRow("mutlak yol") << "%1/disari/abs";
        QTest::newRow("üst klasör") << "../../../disari/x";
        QTest::newRow("türün altı") << "Kimlik/../../disari";
        QTest::newRow("ters bölü") << "..\\..\\disari";
        QTest::newRow("bilinmeyen ad") << "Fatura";
    }
    void yabanci_tur() {
        QFETCH(QString, tur);
        GeciciKok kok;
        if (tur.contains("%1")) tur = tur.arg(kok.yol());
        const QString kaynak = yaz(kok.yol("kaynak/a.pdf"), "a");
        const QString mevcut = yaz(kok.yol("musteri/K/Kimlik - b.pdf"), "b");
        const QString mali_kok = kok.yol("musteri/K");
        // Taken over the whole root and not just the client's folder, because a type such as
        // "../../../disari/x" would put its file elsewhere. The same list after the refused calls
        // proves that nothing was copied, moved or renamed.
        const QStringList once = tum_dosyalar(kok.yol());
        const QString cumle = QStringLiteral("Tanınmayan belge türü: %1").arg(tur);
        QCOMPARE(test_destek::durus([&] { belge_ekle(kok.yol("musteri/K"), kaynak, tur); }), cumle);
        QCOMPARE(test_destek::durus([&] { belge_tur_degistir(mevcut, tur); }), cumle);
        // The same refusal must hold when the caller passes the list of financial types and asks
        // for the prefix to be written for DIGER too.
        QCOMPARE(test_destek::durus([&] { belge_tur_degistir(mevcut, tur, mali_tum_turler(), true); }), cumle);
        QCOMPARE(test_destek::durus([&] { mali_belge_ekle(mali_kok, 2026, kaynak, tur); }), cumle);
        QCOMPARE(tum_dosyalar(kok.yol()), once);
        // The fixed types still go in front of the name.
        QCOMPARE(QFileInfo(belge_ekle(kok.yol("musteri/K"), kaynak, "Sözleşme")).fileName(),
                 QStringLiteral("Sözleşme - a.pdf"));
        // The financial folder writes the "Diğer" prefix out, whereas belge_ekle leaves the name
        // bare for the same type.
        QCOMPARE(QFileInfo(mali_belge_ekle(mali_kok, 2026, kaynak, DIGER)).fileName(), QStringLiteral("Diğer - a.pdf"));
    }

    void adlandirma_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("yeni");
        QTest::addColumn<QString>("beklenen");
        // A typed extension that matches the file's own, whatever its case, is dropped and the
        // original one is put back: "b.PDF" becomes "b" and then "b.pdf". The type prefix is kept
        // without being typed.
        QTest::newRow("uzantı yazılmış") << "Kimlik - a.pdf" << "b.PDF" << "Kimlik - b.pdf";
        QTest::newRow("uzantısız yazılmış") << "Kimlik - a.pdf" << "b" << "Kimlik - b.pdf";
        // The file has no extension, so ".v2" is part of the new name and must not be cut off.
        QTest::newRow("uzantısız dosya") << "Sözleşme - eski" << "yeni.v2" << "Sözleşme - yeni.v2";
        QTest::newRow("önek yok") << "a.pdf" << "c:d" << "c-d.pdf";
        // A new name that differs from the old one just in case leaves the file under its old
        // name.
        QTest::newRow("aynı büyük harf") << "Kimlik - a.pdf" << "A" << "Kimlik - a.pdf";
    }
    void adlandirma() {
        QFETCH(QString, ad);
        QFETCH(QString, yeni);
        QFETCH(QString, beklenen);
        GeciciKok kok;
        const QString yol = yaz(kok.yol("k/" + ad));
        QCOMPARE(QFileInfo(belge_yeniden_adlandir(yol, yeni)).fileName(), beklenen);
        QVERIFY(QFileInfo::exists(kok.yol("k/" + beklenen)));
    }

    void adlandirma_reddi() {
        GeciciKok kok;
        const QString a = yaz(kok.yol("k/Kimlik - a.pdf"));
        yaz(kok.yol("k/Kimlik - b.pdf"));
        // Renaming refuses a taken name, unlike adding, changing the type or moving, which look
        // for a free number. The user typed this name, so another must not be put in its place.
        QCOMPARE(test_destek::durus([&] { belge_yeniden_adlandir(a, "b"); }), QStringLiteral("Bu adda bir dosya zaten var: Kimlik - b.pdf"));
        // Spaces and dots at the ends are trimmed first, which leaves nothing of " . ".
        QCOMPARE(test_destek::durus([&] { belge_yeniden_adlandir(a, " . "); }), QStringLiteral("Dosya adı boş olamaz."));
        QVERIFY(QFileInfo::exists(a));
    }

    // The operations rename the file on disk, so each step has to go on from the path that the
    // step before returned; the earlier path no longer exists.
    void tur_ve_tasima() {
        GeciciKok kok;
        const QString a = yaz(kok.yol("k/Kimlik - a.pdf"));
        // Changing to DIGER takes the old prefix off. With the last argument true, as in the next
        // call, "Diğer - " is written instead.
        const QString b = belge_tur_degistir(a, DIGER);
        QCOMPARE(QFileInfo(b).fileName(), QStringLiteral("a.pdf"));
        const QString c = belge_tur_degistir(b, DIGER, {}, true);
        QCOMPARE(QFileInfo(c).fileName(), QStringLiteral("Diğer - a.pdf"));
        yaz(kok.yol("k/Sözleşme - a.pdf"));
        // The "Diğer" prefix is replaced and not stacked. "Sözleşme - a.pdf" is already there, so
        // the renamed file gets the number 2.
        QCOMPARE(QFileInfo(belge_tur_degistir(c, "Sözleşme")).fileName(), QStringLiteral("Sözleşme - a (2).pdf"));
        yaz(kok.yol("hedef/Sözleşme - a.pdf"));
        // The taken name in the target folder gets a number too; the file that was there first is
        // not overwritten.
        const QString t = belge_tasi(kok.yol("k/Sözleşme - a.pdf"), kok.yol("hedef"));
        QCOMPARE(t, kok.yol("hedef/Sözleşme - a (2).pdf"));
        // Folders on the way to the target are created by the move.
        QCOMPARE(belge_tasi(yaz(kok.yol("k/x.pdf")), kok.yol("yeni/2026")), kok.yol("yeni/2026/x.pdf"));
    }

    void degistirme() {
        GeciciKok kok;
        const QString eski = yaz(kok.yol("k/Sözleşme - eski.pdf"), "eski");
        const QString yeni = yaz(kok.yol("kaynak/yeni.pdf"), "yeni");
        // The replacement takes the type prefix from the old document and the rest of the name
        // from the new file: "Sözleşme - " and "yeni.pdf".
        const QString sonuc = belge_degistir(eski, yeni);
        QCOMPARE(QFileInfo(sonuc).fileName(), QStringLiteral("Sözleşme - yeni.pdf"));
        QCOMPARE(test_destek::dosya_oku(sonuc), QByteArray("yeni"));
        QVERIFY(!QFileInfo::exists(eski));
        QCOMPARE(adlar(kok.yol("k")), QStringList{"Sözleşme - yeni.pdf"});
        // The listing above leaves dot files out, so hidden files are counted here to show that no
        // waiting copy stayed behind.
        QVERIFY(QDir(kok.yol("k")).entryList(QDir::Hidden | QDir::Files).size() == 1);
        const QStringList zipler = QDir(temizlik::SILINEN_DIZINI()).entryList({"belge_degistir_*.zip"}, QDir::Files);
        QCOMPARE(zipler.size(), 1);

        // Without a safety copy the old file stays and the waiting copy goes.
        QVERIFY(test_destek::yedegi_engelle());
        const QString ikinci = yaz(kok.yol("kaynak/ucuncu.pdf"), "3");
        QCOMPARE(test_destek::durus([&] { belge_degistir(sonuc, ikinci); }), firma::YEDEK_ALINAMADI);
        QCOMPARE(test_destek::dosya_oku(sonuc), QByteArray("yeni"));
        QCOMPARE(QDir(kok.yol("k")).entryList(QDir::Hidden | QDir::Files | QDir::NoDotAndDotDot), QStringList{"Sözleşme - yeni.pdf"});
        // The safety copy is still blocked at this point, yet the missing old file and, below, the
        // missing new one get their own sentences. Both are therefore looked for before a safety
        // copy is tried.
        QCOMPARE(test_destek::durus([&] { belge_degistir(kok.yol("k/yok.pdf"), ikinci); }),
                 QStringLiteral("Değiştirilecek dosya bulunamadı: %1").arg(QDir::toNativeSeparators(kok.yol("k/yok.pdf"))));
        QCOMPARE(test_destek::durus([&] { belge_degistir(sonuc, kok.yol("yok.pdf")); }),
                 QStringLiteral("Yeni dosya bulunamadı: %1").arg(QDir::toNativeSeparators(kok.yol("yok.pdf"))));
    }

    void indirme() {
        GeciciKok kok;
        // The variable is cleared so that a setting of the machine running the test cannot point
        // the Downloads folder elsewhere.
        kok.ortam("XDG_CONFIG_HOME", std::nullopt);
        QCOMPARE(indirilenler(), QDir(kok.ev()).filePath("Downloads"));
        const QString kaynak = yaz(kok.yol("kaynak/x.pdf"), "icerik");
        const QDateTime eski(QDate(2020, 1, 1), QTime(0, 0));
        zaman_koy(kaynak, eski);
        QStringList yollar;
        for (int i = 0; i < 3; ++i) yollar << indir_kopyala(kaynak);
        const QString ind = indirilenler();
        QCOMPARE(yollar, (QStringList{ind + "/x.pdf", ind + "/x (2).pdf", ind + "/x (3).pdf"}));
        for (const QString& y : yollar) {
            QCOMPARE(test_destek::dosya_oku(y), QByteArray("icerik"));
            // The source is dated 2020, and a download must carry the time of copying, unlike
            // belge_ekle, which keeps the source's time. Ten minutes leave room for a slow run.
            QVERIFY(QFileInfo(y).lastModified().secsTo(QDateTime::currentDateTime()) < 600);
        }
        // A name holding separators becomes one plain name in the folder itself.
        QCOMPARE(indir_kopyala(kaynak, "KAYA/OTO\\Ödeme.pdf", kok.yol("hedef")), kok.yol("hedef/KAYA-OTO-Ödeme.pdf"));
        // A wished name that is empty after trimming falls back to the source's name, where
        // renaming a document would refuse it.
        QCOMPARE(indir_kopyala(kaynak, " . ", kok.yol("hedef")), kok.yol("hedef/x.pdf"));
        QCOMPARE(test_destek::durus([&] { indir_kopyala(kok.yol("yok")); }),
                 QStringLiteral("Dosya bulunamadı: %1").arg(QDir::toNativeSeparators(kok.yol("yok"))));
        // A free path comes back unchanged, without a number.
        QCOMPARE(benzersiz_yol(kok.yol("bos.txt")), kok.yol("bos.txt"));

        QCOMPARE(onekli_ad("  KAYA ", "liste.xlsx"), QStringLiteral("KAYA - liste.xlsx"));
        // The check for an existing prefix ignores case and Turkish letters: "Çelik" matches
        // "CELIK", so the client's name is not put in front twice.
        QCOMPARE(onekli_ad("Çelik", "CELIK_KDV1_tahakkuk.pdf"), QStringLiteral("CELIK_KDV1_tahakkuk.pdf"));
        QCOMPARE(onekli_ad(" ", "a.pdf"), QStringLiteral("a.pdf"));
    }

    void klasor_adlari() {
        GeciciKok kok;
        // Records 1 and 2 share the short name KARTAL under different identities, which forces a
        // clash of folder names. The two clients with sirket_id 9 are one company.
        const Json havuz = Json::parse(R"({
            "kayitlar": {"1": {"kimlik": "1234567890", "kisa_ad": "KARTAL"},
                         "2": {"kimlik": "5555555555", "kisa_ad": "KARTAL"},
                         "3": {"kimlik": "7777777777", "kisa_ad": " Yıldız: A.Ş. "}},
            "musteriler": {"1234567890": {"sirket_id": "9"}, "12345678901": {"sirket_id": "9", "kisa_ad": "x"},
                           "8888888888": {"kisa_ad": "MAVİ"}}})");
        Json cari = Json::parse(R"({"firmalar": {"5555555555": {"klasor": "KARTAL"}}})");
        // The identity asked for comes first and the company's other identities follow; an unknown
        // one is its own sole member.
        QCOMPARE(uyeler(havuz, "1234567890"), (QStringList{"1234567890", "12345678901"}));
        QCOMPARE(uyeler(havuz, "12345678901"), (QStringList{"12345678901", "1234567890"}));
        QCOMPARE(uyeler(havuz, "999"), QStringList{"999"});
        // This identity has the short name "x" of its own, but the record found through the shared
        // sirket_id comes first. Without a record the client entry is used, and after that the
        // title passed in, shortened.
        QCOMPARE(velon_adi(havuz, "12345678901"), QStringLiteral("KARTAL"));
        QCOMPARE(velon_adi(havuz, "8888888888"), QStringLiteral("MAVİ"));
        QCOMPARE(velon_adi(havuz, "1", "Deniz  Gıda Ticaret"), QStringLiteral("Deniz Gıda"));

        QCOMPARE(klasor_adi(havuz, cari, "5555555555"), QStringLiteral("KARTAL"));
        // KARTAL is already stored as the folder of 5555555555, so the second client with that
        // short name gets its identity added and the two never share a folder.
        QCOMPARE(klasor_adi(havuz, cari, "1234567890"), QStringLiteral("KARTAL (1234567890)"));
        // The outer spaces and the final dot go and the colon becomes "-": " Yıldız: A.Ş. " gives
        // "Yıldız- A.Ş".
        QCOMPARE(klasor_adi(havuz, cari, "7777777777"), QStringLiteral("Yıldız- A.Ş"));
        // A stored name survives a change of the short name; one leading elsewhere is not used.
        cari["firmalar"]["7777777777"]["klasor"] = "Eski Ad";
        QCOMPARE(klasor_adi(havuz, cari, "7777777777"), QStringLiteral("Eski Ad"));
        // Backslash and slash are both tried, since a stored name with either must be refused on
        // every platform. The name then comes from the short name again.
        cari["firmalar"]["7777777777"]["klasor"] = "..\\Başka";
        QCOMPARE(klasor_adi(havuz, cari, "7777777777"), QStringLiteral("Yıldız- A.Ş"));
        cari["firmalar"]["7777777777"]["klasor"] = "../Başka";
        QCOMPARE(klasor_adi(havuz, cari, "7777777777"), QStringLiteral("Yıldız- A.Ş"));
        QCOMPARE(firma_klasoru(havuz, cari, "5555555555", {}, kok.veri_koku()),
                 kok.veri_koku() + "/Ofis/Müşteri Listesi/KARTAL");
    }

    // A chosen file's name came from outside: the copy added, the replacement and the financial
    // document get a name every system can hold and that shows as it is (the characters
    // Windows refuses and the control and direction characters become "-", no leading dot),
    // and keep the chosen file's bytes. (Last: its replacements leave safety copies that the
    // replacement test above counts.)
    void disaridan_gelen_ad_data() {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("ad");
        // The second name begins with the right-to-left override, which makes "fdp.exe" read as
        // "exe.pdf" on screen.
        const QStringList adlar{QStringLiteral("x:y*?.pdf"), QStringLiteral("\u202Efdp.exe"), QStringLiteral("a\nb.pdf"),
                                QStringLiteral(".gizli.pdf")};
        // Three operations with four names give twelve rows. The row titles go through gorunur_ad
        // so that control characters do not reach the test output.
        for (const char* islem : {"ekle", "degistir", "mali"})
            for (const QString& ad : adlar)
                QTest::addRow("%s · %s", islem, qPrintable(altyapi::gorunur_ad(ad))) << QString(islem) << ad;
    }
    void disaridan_gelen_ad() {
        QFETCH(QString, islem);
        QFETCH(QString, ad);
        GeciciKok kok;
        const QString firma = kok.yol("musteri/KAYA");
        const QString klasor = QDir(firma).filePath("Belgeler");
        const QString kaynak = yaz(kok.yol("kaynak/") + ad, "belge");
        // The helper just warns when it cannot write, so this stops the row if the file system
        // refused the raw name.
        QVERIFY(QFileInfo::exists(kaynak));
        QString kopya;
        if (islem == QStringLiteral("ekle")) {
            // DIGER adds no prefix, so a leading dot would stay at the very front of the name and
            // be caught below. The old document of the next branch has no prefix for the same
            // effect.
            kopya = belge_ekle(klasor, kaynak, DIGER);
        } else if (islem == QStringLiteral("degistir")) {
            const QString eski = yaz(QDir(klasor).filePath("eski.pdf"), "eski");
            kopya = belge_degistir(eski, kaynak, {}, false);
        } else {
            kopya = mali_belge_ekle(firma, 2025, kaynak, mali_tum_turler().first());
        }
        const QString kopya_adi = QFileInfo(kopya).fileName();
        QVERIFY2(!kopya_adi.startsWith(u'.'), qPrintable(altyapi::gorunur_ad(kopya_adi)));
        for (const QChar c : kopya_adi) {
            QVERIFY2(!firma::_GECERSIZ_KARAKTER.contains(c), qPrintable(altyapi::gorunur_ad(kopya_adi)));
            QVERIFY2(!altyapi::yasak_karakter_mi(c), qPrintable(altyapi::gorunur_ad(kopya_adi)));
        }
        QCOMPARE(test_destek::dosya_oku(kopya), QByteArray("belge"));
    }
};

QTEST_GUILESS_MAIN(TstMusteriCariBelge)
#include "tst_musteri_cari_belge.moc"
