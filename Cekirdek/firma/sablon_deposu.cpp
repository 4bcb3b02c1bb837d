/*
 * Keeps named copies of produced workbooks in per-group folders and decides when a copy is
 * replaced, touched or left alone. Publishing compares cell signatures, moves a changed copy into
 * the version folder and puts a temporary duplicate of the working file in its place; refreshing
 * goes by modification time and makes no version. Both take the same lock per target path, so they
 * do not interleave on one copy. Modification times tie the parts together: they trigger a
 * refresh, stamp the version names and order the version list. The constant tables map output
 * kinds to groups and modules for folder choice and panel filtering.
 */
#include "Cekirdek/firma/sablon_deposu.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/xlsx_okuyucu.h"
#include "Cekirdek/hizmet/gunluk.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace cekirdek::sablon_deposu {

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.sablon_deposu")); }

const QString DIGER = QStringLiteral("diger");
// Must agree with the pattern in `surum_govdesi` (eight digits, an underscore, six digits); if
// only one of them changes, `surumler` no longer recognises the versions written here.
const QString DAMGA_BICIMI = QStringLiteral("yyyyMMdd_HHmmss");

// Goes through UTF-16 so that Turkish letters in a path do not depend on the platform's narrow
// encoding.
std::filesystem::path fs_yolu(const QString& yol) { return std::filesystem::path(yol.toStdU16String()); }

[[noreturn]] void sistem_hatasi(const QString& neden, const QString& yol, std::errc kod = std::errc::io_error) {
    throw std::filesystem::filesystem_error(neden.toStdString(), fs_yolu(yol), std::make_error_code(kod));
}

const Grup& grup_bul(const QString& kod) {
    for (const Grup& g : GRUPLAR())
        if (g.kod == kod) return g;
    // An unknown code gets this row instead of a failure, so callers need no check. It is static
    // because the function returns a reference.
    static const Grup diger{DIGER, QStringLiteral("Diğer"), QStringLiteral("Diger")};
    return diger;
}

// Sets the modification (and, when given, access) time of a file; false on failure.
bool zaman_koy(const QString& yol, const QDateTime& degisme, const QDateTime& erisim = {}) {
    QFile f(yol);
    // Without ExistingOnly, opening for reading and writing would create an empty file at a
    // missing path.
    if (!f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return false;
    // Only the modification time decides the result, since the refresh and the version order rest
    // on it; a failed access time is ignored.
    bool tamam = f.setFileTime(degisme, QFileDevice::FileModificationTime);
    if (erisim.isValid()) f.setFileTime(erisim, QFileDevice::FileAccessTime);
    return tamam;
}

// Copies `kaynak` into a temporary file beside `hedef`, with the source's permissions and
// times: the path of the temporary, or the reason it could not be made (`hata`).
QString gecici_kopya(const QString& kaynak, const QString& hedef, QString* hata) {
    QFile giris(kaynak);
    if (!giris.open(QIODevice::ReadOnly)) {
        *hata = giris.errorString();
        return {};
    }
    const QFileInfo h(hedef);
    // Lies in the target's own folder, hence normally on the same volume, so it can take the
    // target's place without a second copy of the data.
    QTemporaryFile gecici(h.absolutePath() + QStringLiteral("/.") + h.fileName() + QStringLiteral(".XXXXXX.tmp"));
    // While this is on, every early return below also deletes the partial file.
    gecici.setAutoRemove(true);
    if (!gecici.open()) {
        *hata = gecici.errorString();
        return {};
    }
    QByteArray parca;
    while (!(parca = giris.read(1 << 20)).isEmpty()) {
        if (gecici.write(parca) != parca.size()) {
            *hata = gecici.errorString();
            return {};
        }
    }
    // An empty read ends the loop both at the end of the file and on a read error; without this
    // test a truncated copy would pass for a whole one.
    if (giris.error() != QFileDevice::NoError) {
        *hata = giris.errorString();
        return {};
    }
    const QFileInfo k(kaynak);
    gecici.setPermissions(giris.permissions());
    if (!gecici.flush()) {
        *hata = gecici.errorString();
        return {};
    }
    // Comes after the flush, because buffered bytes written later would move the modification time
    // again.
    gecici.setFileTime(k.lastModified(), QFileDevice::FileModificationTime);
    gecici.setFileTime(k.lastRead(), QFileDevice::FileAccessTime);
    const QString yol = gecici.fileName();
    // From here the file outlives this object: the caller must put it in place or delete it.
    gecici.setAutoRemove(false);
    gecici.close();
    // Closing may not touch the times, but set them again on the closed file to be sure.
    zaman_koy(yol, k.lastModified(), k.lastRead());
    return yol;
}

// The version path of the copy `hedef` stamped with `damga`: "<stem> <stamp><ext>", then
// "-2", "-3" … before the extension while the name is taken.
QString surum_yolu(const QString& hedef, const QDateTime& damga) {
    // For example, `A_B.xlsx` last modified on 5 March 2026 at 14:07:09 gives `.Surumler/A_B
    // 20260305_140709.xlsx`, and a second version with that stamp gives `A_B
    // 20260305_140709-2.xlsx`.
    const QFileInfo h(hedef);
    const QString klasor = h.absolutePath() + u'/' + SURUM_DIZINI;
    const QString uzanti = h.suffix().isEmpty() ? QString() : u'.' + h.suffix();
    const QString govde = h.completeBaseName() + u' ' + damga.toString(DAMGA_BICIMI);
    QString yol = klasor + u'/' + govde + uzanti;
    // exists() follows links and is false for a dangling one, so the link test keeps such a name
    // from counting as free.
    for (int n = 2; QFileInfo::exists(yol) || QFileInfo(yol).isSymLink(); ++n)
        yol = klasor + u'/' + govde + u'-' + QString::number(n) + uzanti;
    return yol;
}

// The text of a cell for the signature. The cell's type is not part of it: the number 1 and the
// text "1" give the same result.
QString hucre_metni(const altyapi::HucreDegeri& h) {
    using T = altyapi::HucreDegeri::Tur;
    switch (h.tur()) {
    case T::Bos: return {};
    case T::Metin:
    case T::Hata: return h.metin();
    // 17 significant digits tell any two different doubles apart, so even a change in the last bit
    // alters the signature.
    case T::Sayi: return QString::number(h.sayi(), 'g', 17);
    case T::Mantik: return h.mantik() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case T::Tarih: return h.gun().toString(Qt::ISODate);
    case T::TarihSaat: return h.tarih_saat().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    }
    return {};
}

// Lock key of one copy: its writers take turns.
QString kilit_anahtari(const QString& hedef) { return QFileInfo(hedef).absoluteFilePath() + QStringLiteral(".depo"); }

} // namespace

const QList<Grup>& GRUPLAR() {
    static const QList<Grup> g{
        {QStringLiteral("banka"), QStringLiteral("Banka"), QStringLiteral("Banka")},
        {QStringLiteral("kmh"), QStringLiteral("KMH Kullanım Fişi"), QStringLiteral("KMH_Kullanim_Fisi")},
        {QStringLiteral("pos"), QStringLiteral("POS Ekstresi"), QStringLiteral("POS")},
        {QStringLiteral("z_raporu"), QStringLiteral("Z Raporu"), QStringLiteral("Z_Raporu")},
        {QStringLiteral("fatura"), QStringLiteral("Fatura"), QStringLiteral("Fatura")},
        {DIGER, QStringLiteral("Diğer"), QStringLiteral("Diger")},
    };
    return g;
}

// Several kinds may share a group, as both invoice directions do. `serbest` and `kasa` are listed
// although the fallback of `grup_kodu` would give the same group.
const QMap<QString, QString>& TUR_GRUBU() {
    static const QMap<QString, QString> m{
        {QStringLiteral("banka"), QStringLiteral("banka")},        {QStringLiteral("kmh"), QStringLiteral("kmh")},
        {QStringLiteral("pos"), QStringLiteral("pos")},            {QStringLiteral("fatura"), QStringLiteral("fatura")},
        {QStringLiteral("fatura_alis"), QStringLiteral("fatura")}, {QStringLiteral("fatura_satis"), QStringLiteral("fatura")},
        {QStringLiteral("z_raporu"), QStringLiteral("z_raporu")},  {QStringLiteral("isletme_z"), QStringLiteral("z_raporu")},
        {QStringLiteral("serbest"), DIGER},                        {QStringLiteral("kasa"), DIGER},
    };
    return m;
}

// An empty group list, as for `gider`, still means a filter: that panel shows only the common
// groups. A key absent from this table has no filter at all.
const QList<ModulCiktisi>& MODUL_CIKTILARI() {
    static const QList<ModulCiktisi> m{
        {QStringLiteral("banka"), QStringLiteral("Banka"), {QStringLiteral("banka"), QStringLiteral("kmh"), QStringLiteral("pos")}},
        {QStringLiteral("pos"), QStringLiteral("POS masrafı"), {QStringLiteral("pos")}},
        {QStringLiteral("z"), QStringLiteral("Z raporu"), {QStringLiteral("z_raporu")}},
        {QStringLiteral("zgiris"), QStringLiteral("Z raporu girişi"), {QStringLiteral("z_raporu")}},
        {QStringLiteral("fatura"), QStringLiteral("Fatura"), {QStringLiteral("fatura")}},
        {QStringLiteral("gider"), QStringLiteral("Giderler"), {}},
        {QStringLiteral("serbest"), QStringLiteral("Serbest fiş"), {DIGER}},
        {QStringLiteral("hesap"), QStringLiteral("Hesap kontrolü"), {DIGER}},
    };
    return m;
}

const QStringList& HEP_GORUNEN_GRUPLAR() {
    static const QStringList g{DIGER};
    return g;
}

// `serbest` and `kasa` outputs belong to the group that every module shows; without this table
// they would appear in each panel instead of only their owner's.
const QMap<QString, QString>& TUR_MODULU() {
    static const QMap<QString, QString> m{
        {QStringLiteral("serbest"), QStringLiteral("serbest")},
        {QStringLiteral("kasa"), QStringLiteral("hesap")},
        {QStringLiteral("fatura_alis"), QStringLiteral("fatura")},
        {QStringLiteral("fatura_satis"), QStringLiteral("fatura")},
    };
    return m;
}

// ---------------------------------------------------------------- names and folders

QString ad_parcasi(const QString& metin) {
    // The order matters: forbidden characters become blanks first, so the whitespace folding can
    // merge them with their neighbours. " A/B: C. " becomes "A B C.", then "A_B_C.", and the final
    // stripping leaves "A_B_C". A text of dots alone ends up empty.
    QString s = metin;
    for (QChar& c : s)
        if (QStringView(u"\\/:*?\"<>|").contains(c)) c = u' ';
    s = s.simplified().replace(u' ', u'_');
    qsizetype bas = 0, son = s.size();
    const auto atilir = [](QChar c) { return c == u'.' || c == u'_' || c == u' '; };
    while (bas < son && atilir(s[bas])) ++bas;
    while (son > bas && atilir(s[son - 1])) --son;
    return s.mid(bas, son - bas);
}

QString sablon_adi(const QString& firma, const QString& banka_adi, const QString& taban, const QString& donem,
                   const QString& hesap) {
    // Base and period are cleaned as well. "Örnek Ltd.", no bank, "fis", "2026-04" and account
    // "102.01.001" give "Örnek_Ltd_fis_2026-04__102.01.001.xlsx"; dots inside a part stay.
    QStringList parcalar;
    for (const QString& p : {ad_parcasi(firma), ad_parcasi(banka_adi), ad_parcasi(taban), ad_parcasi(donem)})
        if (!p.isEmpty()) parcalar << p;
    QString ad = parcalar.join(u'_');
    if (const QString kod = ad_parcasi(hesap); !kod.isEmpty()) ad += QStringLiteral("__") + kod;
    return ad + QStringLiteral(".xlsx");
}

QString surum_govdesi(const QString& kok) {
    static const QRegularExpression damga(QStringLiteral("^\\d{8}_\\d{6}"));
    const qsizetype bosluk = kok.lastIndexOf(u' ');
    if (bosluk < 0) return kok;
    const QString arka = kok.mid(bosluk + 1);
    // The stamp is 8 + 1 + 6 = 15 characters, and a counter may follow it. "A_B 20260305_140709-2"
    // gives "A_B", while "Rapor 2026" stays whole. The digits are not checked to form a real date.
    if (arka.size() >= 15 && damga.match(arka).hasMatch()) return kok.left(bosluk);
    return kok;
}

QString depo_dizini(const QString& dizin) { return QDir(dizin).filePath(ALT_DEPO); }

QString grup_dizini(const QString& dizin, const QString& grup, bool olustur) {
    const QString yol = QDir(depo_dizini(dizin)).filePath(grup_bul(grup).klasor);
    // The outcome is not reported here; a caller that depends on the folder has to test for it, as
    // `yayinla` does.
    if (olustur) altyapi::klasor_olustur(yol);
    return yol;
}

QString sablon_yolu(const QString& dizin, const QString& grup, const QString& ad) {
    return QDir(grup_dizini(dizin, grup)).filePath(ad);
}

QString grup_kodu(const QString& tur) { return TUR_GRUBU().value(tur, DIGER); }

QString grup_adi(const QString& grup) { return grup_bul(grup).ad; }

QString grup_basligi(const QString& grup) {
    QString s = grup_adi(grup);
    // toUpper() ignores the locale and would turn "i" into "I", so the dotted capital is put in
    // first: "Diğer" becomes "DİĞER".
    s.replace(u'i', u'İ');
    return s.toUpper();
}

std::optional<QSet<QString>> modul_gruplari(const QString& modul) {
    for (const ModulCiktisi& m : MODUL_CIKTILARI()) {
        if (m.anahtar != modul) continue;
        QSet<QString> g(m.gruplar.begin(), m.gruplar.end());
        for (const QString& h : HEP_GORUNEN_GRUPLAR()) g.insert(h);
        return g;
    }
    return std::nullopt;
}

bool modulde_gorunur(const QString& modul, const Json& cikti) {
    const std::optional<QSet<QString>> gruplar = modul_gruplari(modul);
    if (!gruplar) return true;
    // A record that is no object, or a field that is missing or not text, reads as empty rather
    // than raising.
    const auto metin = [&cikti](const char* anahtar) {
        if (!cikti.is_object()) return QString();
        const auto it = cikti.find(anahtar);
        return it != cikti.end() && it->is_string() ? altyapi::qs(it->get<std::string>()) : QString();
    };
    const QString tur = metin("tur");
    // Ownership is decided before groups: a `kasa` record shows in `hesap` and in no other known
    // module, whatever group it carries.
    if (const auto sahip = TUR_MODULU().constFind(tur); sahip != TUR_MODULU().constEnd()) return *sahip == modul;
    QString grup = metin("grup");
    // A recorded group wins over the one derived from the kind. With neither present the group
    // falls back to `diger`, so the record shows in every known module.
    if (grup.isEmpty()) grup = grup_kodu(tur);
    return gruplar->contains(grup);
}

QString modul_adi(const QString& modul) {
    for (const ModulCiktisi& m : MODUL_CIKTILARI())
        if (m.anahtar == modul) return m.ad;
    return {};
}

// ---------------------------------------------------------------- signature

QString imza(const QString& yol) {
    try {
        auto kitap = altyapi::XlsxKitap::ac(yol);
        if (!kitap) return {};
        QCryptographicHash h(QCryptographicHash::Sha256);
        const QStringList& adlar = kitap->sayfa_adlari();
        for (int i = 0; i < adlar.size(); ++i) {
            auto sayfa = kitap->sayfa(i);
            // One unreadable sheet voids the whole signature; signing only the rest could make two
            // different workbooks look equal.
            if (!sayfa) return {};
            h.addData((QString(QChar(0x1E)) + adlar[i]).toUtf8());
            // Clamped before the cast, since a negative count would become a huge unsigned one.
            const std::size_t sutunlar = std::size_t(std::max(0, sayfa->sutun_sayisi()));
            for (const altyapi::XlsxSatiri& satir : sayfa->satirlar) {
                QString metin;
                for (std::size_t c = 0; c < sutunlar; ++c) {
                    // The separator keeps cell borders in the signature: without it "ab", "c" and
                    // "a", "bc" would hash alike. Empty cells leave their separators, so a value
                    // moved to another column counts as a change.
                    if (c > 0) metin += QChar(0x1F);
                    metin += hucre_metni(satir[c]);
                }
                h.addData(metin.toUtf8());
                h.addData(QByteArrayView("\n", 1));
            }
        }
        return QString::fromLatin1(h.result().toHex());
    } catch (...) {
        return {};
    }
}

// ---------------------------------------------------------------- publishing

Yayin yayinla(const QString& dizin, const QString& kaynak, const QString& grup, const QString& ad) {
    const QString klasor = grup_dizini(dizin, grup, true);
    // `grup_dizini` drops the result of creating the folder, so a failure is caught here, before
    // anything is touched.
    if (!QFileInfo(klasor).isDir()) sistem_hatasi(QStringLiteral("şablon klasörü oluşturulamadı"), klasor);
    const QString hedef = QDir(klasor).filePath(ad);
    // Held until the function returns, so the comparison, the move to the versions and the
    // replacement form one step for other writers of this copy.
    altyapi::YolKilidi kilit(kilit_anahtari(hedef));

    Yayin y{YENI, hedef, ad, {}};
    const QFileInfo mevcut(hedef);
    if (mevcut.exists()) {
        const QString a = imza(kaynak);
        // An empty signature means unreadable, not equal: without the first test two unreadable
        // workbooks would match and the new file would not be published.
        if (!a.isEmpty() && a == imza(hedef)) {
            // The new time is the whole effect of this branch, so failing to set it is an error;
            // after a replacement the content is already in place and the same failure is only
            // logged.
            if (!zaman_koy(hedef, QDateTime::currentDateTime()))
                sistem_hatasi(QStringLiteral("şablonun zamanı güncellenemedi"), hedef, std::errc::permission_denied);
            y.durum = AYNI;
            return y;
        }
    }
    // The working file is copied beside the target first: when it cannot be read, the copy
    // in the depot stays as it was.
    QString hata;
    const QString gecici = gecici_kopya(kaynak, hedef, &hata);
    if (gecici.isEmpty()) sistem_hatasi(QStringLiteral("çalışma dosyası kopyalanamadı: %1").arg(hata), kaynak);
    if (mevcut.exists()) {
        const QString surum_klasoru = QDir(klasor).filePath(SURUM_DIZINI);
        altyapi::klasor_olustur(surum_klasoru);
        // The stamp is the old copy's own modification time, not the moment of the move.
        const QString surum = surum_yolu(hedef, mevcut.lastModified());
        if (!QFile::rename(hedef, surum)) {
            // The old copy is still at its place here, so only the temporary has to go.
            QFile::remove(gecici);
            sistem_hatasi(QStringLiteral("eski şablon sürüm klasörüne taşınamadı"), hedef, std::errc::permission_denied);
        }
        y.durum = GUNCELLENDI;
        // Also marks that there is something to move back if the replacement below fails.
        y.surum = surum;
    }
    if (const QString neden = altyapi::yerine_koy(gecici, hedef); !neden.isEmpty()) {
        QFile::remove(gecici);
        // The old copy goes back to its place rather than leaving the depot without it.
        if (!y.surum.isEmpty()) QFile::rename(y.surum, hedef);
        sistem_hatasi(QStringLiteral("şablon yazılamadı: %1").arg(neden), hedef);
    }
    if (!zaman_koy(hedef, QDateTime::currentDateTime()))
        log_().warning(QStringLiteral("Şablonun zamanı güncellenemedi: %1").arg(gunluk::yol_maskele(hedef)));
    return y;
}

QString kopyala(const QString& dizin, const QString& kaynak, const QString& grup, const QString& ad) {
    try {
        const QString klasor = grup_dizini(dizin, grup, true);
        const QString hedef = QDir(klasor).filePath(ad);
        altyapi::YolKilidi kilit(kilit_anahtari(hedef));
        const QFileInfo k(kaynak);
        const QFileInfo h(hedef);
        const qint64 k_ms = k.exists() ? k.lastModified().toMSecsSinceEpoch() : 0;
        const qint64 h_ms = h.exists() ? h.lastModified().toMSecsSinceEpoch() : 0;
        // A difference of exactly 1000 ms is not copied, 1001 ms is. Since the copy takes over the
        // working file's time, the next call finds no difference and does nothing. The replaced
        // content is not kept as a version, unlike in `yayinla`.
        if (k.isFile() && k_ms - h_ms > 1000) {
            QString hata;
            const QString gecici = gecici_kopya(kaynak, hedef, &hata);
            if (gecici.isEmpty()) {
                log_().warning(QStringLiteral("Şablon kopyalanamadı: %1 (%2)").arg(gunluk::yol_maskele(hedef), hata));
            } else if (const QString neden = altyapi::yerine_koy(gecici, hedef); !neden.isEmpty()) {
                QFile::remove(gecici);
                log_().warning(QStringLiteral("Şablon kopyalanamadı: %1 (%2)").arg(gunluk::yol_maskele(hedef), neden));
            }
        }
        // After a failed refresh the earlier copy's path is still returned, so a result does not
        // prove that the copy is up to date.
        return QFileInfo::exists(hedef) ? hedef : QString();
    } catch (...) {
        return {};
    }
}

QStringList surumler(const QString& dizin, const QString& grup, const QString& ad) {
    const QDir klasor(QDir(grup_dizini(dizin, grup)).filePath(SURUM_DIZINI));
    if (!klasor.exists()) return {};
    const QFileInfo kopya(ad);
    const QString kok = kopya.completeBaseName();
    const QString uzanti = kopya.suffix();
    QList<QPair<qint64, QString>> bulunan;
    for (const QFileInfo& f : klasor.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (f.suffix() != uzanti || !f.fileName().startsWith(kok + u' ')) continue;
        // The prefix test alone is too wide: for "A", the file "A Ek 20260305_140709.xlsx" also
        // starts with "A ", but its body is "A Ek", so it belongs to another copy.
        if (surum_govdesi(f.completeBaseName()) != kok) continue;
        const QDateTime z = f.lastModified();
        // An unreadable time counts as 0, which puts the version at the end of the list.
        bulunan.append({z.isValid() ? z.toMSecsSinceEpoch() : 0, f.absoluteFilePath()});
    }
    std::sort(bulunan.begin(), bulunan.end(), [](const auto& a, const auto& b) {
        // Equal times are settled by path, so the order does not depend on how the folder was
        // listed.
        return a.first != b.first ? a.first > b.first : a.second > b.second;
    });
    QStringList l;
    for (const auto& [z, yol] : bulunan) l << yol;
    return l;
}

} // namespace cekirdek::sablon_deposu
