/*
 * Prunes the safety zips by age and then by total size, and reads an output file name back into a
 * base and an account code. On the naming side, cikti_kimligi tries the base lists through
 * aileler() and takes the first that fits, and hesaba_ait_mi then judges from that result whether
 * the file goes with a bank account. The base lists are shared by both; each is built on its first
 * call, and the order inside it decides which base wins.
 */
#include "Cekirdek/temizlik.h"

#include "Cekirdek/gunluk.h"
#include "Cekirdek/paket.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace cekirdek::temizlik {

namespace {
gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.temizlik")); }
} // namespace

QString SILINEN_DIZINI() { return paket::SILINEN_DIZINI(); }

// Works in two passes over one list: age first, then total size over what is left. The list of
// deleted paths lives outside the try block, so an exception midway still returns the deletions
// already done.
QStringList silinenleri_buda(int gun, qint64 en_cok_bayt) {
    QStringList silinen;
    try {
        const QDir dizin(SILINEN_DIZINI());
        if (!dizin.exists()) return silinen;
        QFileInfoList kopyalar;
        for (const QFileInfo& f : dizin.entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted))
            if (f.fileName().endsWith(QLatin1String(".zip"), Qt::CaseInsensitive)) kopyalar << f;
        // Both passes lean on this newest-first order: index 0 is the copy that stays, and the
        // tail is the oldest.
        std::stable_sort(kopyalar.begin(), kopyalar.end(),
                         [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() > b.lastModified(); });
        const QDateTime sinir = QDateTime::currentDateTime().addDays(-gun);
        QFileInfoList kalan;
        for (qsizetype i = 0; i < kopyalar.size(); ++i) {
            const QFileInfo& f = kopyalar[i];
            if (i > 0 && f.lastModified() < sinir) {
                if (QFile::remove(f.absoluteFilePath())) {
                    silinen << f.absoluteFilePath();
                    continue;
                }
                log_().warning(QStringLiteral("Eski güvenlik kopyası silinemedi: %1")
                                   .arg(gunluk::yol_maskele(f.absoluteFilePath())));
            }
            // A copy that could not be deleted also lands here, so its bytes still count towards
            // the total below.
            kalan << f;
        }
        qint64 toplam = 0;
        for (const QFileInfo& f : kalan) toplam += f.size();
        // With a limit of 100 bytes and sizes 60, 30 and 50 from newest to oldest, the total of
        // 140 loses the 50 and the loop stops at 90; a single copy of 150 stays.
        while (kalan.size() > 1 && toplam > en_cok_bayt) {
            const QFileInfo en_eski = kalan.takeLast();
            if (!QFile::remove(en_eski.absoluteFilePath())) {
                log_().warning(QStringLiteral("Eski güvenlik kopyası silinemedi: %1")
                                   .arg(gunluk::yol_maskele(en_eski.absoluteFilePath())));
                // Going on would delete newer copies in place of the oldest one that refuses to
                // go.
                break;
            }
            silinen << en_eski.absoluteFilePath();
            toplam -= en_eski.size();
        }
        if (!silinen.isEmpty())
            log_().info(QStringLiteral("Silinenler budandı: %1 eski güvenlik kopyası").arg(silinen.size()));
    } catch (...) {
    }
    return silinen;
}

// ---------------------------------------------------------------- output identity

const QStringList& BANKA_TABANLARI() {
    // banka_mutabakat_raporu has to stand before banka_mutabakat: the shorter base also fits the
    // report's name, and the first fit wins.
    static const QStringList t{QStringLiteral("banka_aktarim_raporu"), QStringLiteral("banka_denetim_raporu"),
                               QStringLiteral("banka_gozden_gecirme"),  QStringLiteral("banka_mutabakat_raporu"),
                               QStringLiteral("banka_mutabakat"),       QStringLiteral("kmh_aktarim"),
                               QStringLiteral("banka_aktarim")};
    return t;
}

const QStringList& POS_TABANLARI() {
    static const QStringList t{QStringLiteral("pos_masrafi_raporu"), QStringLiteral("pos_masrafi")};
    return t;
}

const QStringList& Z_TABANLARI() {
    static const QStringList t{QStringLiteral("z_raporu_aktarim_raporu"), QStringLiteral("z_raporu")};
    return t;
}

const QStringList& SERBEST_TABANLARI() {
    static const QStringList t{QStringLiteral("serbest_fis_raporu"), QStringLiteral("serbest_fis")};
    return t;
}

const QStringList& KASA_TABANLARI() {
    static const QStringList t{QStringLiteral("kasa_duzeltme")};
    return t;
}

const QStringList& FATURA_TABANLARI() {
    static const QStringList t{QStringLiteral("fatura_alis_raporu"), QStringLiteral("fatura_satis_raporu"),
                               QStringLiteral("fatura_alis"), QStringLiteral("fatura_satis")};
    return t;
}

const QStringList& FIRMA_GENELI() {
    static const QStringList t{QStringLiteral("toplu_kosu_raporu")};
    return t;
}

namespace {

// The families in trial order.
const QList<const QStringList*>& aileler() {
    // The pointers stay valid because each list is a function-local static.
    static const QList<const QStringList*> a{&BANKA_TABANLARI(),   &POS_TABANLARI(),  &Z_TABANLARI(),
                                             &SERBEST_TABANLARI(), &KASA_TABANLARI(), &FATURA_TABANLARI(),
                                             &FIRMA_GENELI()};
    return a;
}

} // namespace

// For company "ABC", the name "ABC_pos_masrafi_raporu_2024__102.xlsx" gives the stem
// "pos_masrafi_raporu_2024", the base "pos_masrafi_raporu" and the account "102".
std::optional<CiktiKimligi> cikti_kimligi(const QString& firma, const QString& dosya_adi) {
    const QString on = firma + u'_';
    if (firma.isEmpty() || !dosya_adi.startsWith(on)) return std::nullopt;
    QStringView kalan = QStringView(dosya_adi).mid(on.size());
    // The extension goes before the split at "__"; otherwise it would end up in the account code.
    if (const qsizetype nokta = kalan.lastIndexOf(u'.'); nokta >= 0) kalan = kalan.first(nokta);
    QStringView kok = kalan;
    QString hesap;
    if (const qsizetype ayrac = kalan.indexOf(u"__"); ayrac >= 0) {
        kok = kalan.first(ayrac);
        hesap = kalan.mid(ayrac + 2).toString();
    }
    for (const QStringList* aile : aileler()) {
        for (const QString& taban : *aile) {
            // The "_" after the base marks a word end: "pos_masrafi_2024" fits "pos_masrafi", but
            // "pos_masrafi2" does not.
            if (kok == taban || (kok.startsWith(taban) && kok.size() > taban.size() && kok[taban.size()] == u'_'))
                return CiktiKimligi{taban, hesap};
        }
    }
    return std::nullopt;
}

bool hesaba_ait_mi(const CiktiKimligi& kimlik, const QString& hesap_kodu, bool ana) {
    if (!BANKA_TABANLARI().contains(kimlik.taban) && !POS_TABANLARI().contains(kimlik.taban)) return false;
    // For the main account `hesap_kodu` is ignored. For an extra account the emptiness test keeps
    // an empty `hesap_kodu` from claiming the main account's files.
    return ana ? kimlik.hesap.isEmpty() : (!kimlik.hesap.isEmpty() && kimlik.hesap == hesap_kodu);
}

} // namespace cekirdek::temizlik
