/*
 * Turns the state of a bank transfer result into the texts, colours and layout decisions of the
 * result screen. The title, status band, badge and cards are each computed from the AktarimSonucu
 * passed in, and the freshness helpers combine unsaved decisions, staleness and errors into one
 * state and its tooltip. EkstreKararlari holds the decisions not yet saved, in the order they were
 * first made, and the save question lists them against the statement rows. Apart from
 * ayarlari_dokume_tasi, which edits the result it is given, and the methods of EkstreKararlari,
 * the functions only read their arguments.
 */
#include "Arayuz/ekstre/ekran_sonuc_metinleri.h"

#include "Altyapi/para.h"
#include "Arayuz/ekstre/ekstre_tablosu.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/hizmet/ayarlar.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace arayuz::ekran_sonuc {

namespace {

namespace b = arayuz::bicim;
using altyapi::Json;

// A null value and an empty object both count as no record, so callers can tell "saved without an
// audit" from a real one.
bool kayit_var(const Json& k) { return k.is_object() && !k.empty(); }

// The saved record's date as text; empty when it has none.
QString kayit_tarihi(const Json& k) {
    if (!k.is_object()) return {};
    const auto i = k.find("tarih");
    if (i == k.end() || !i->is_string()) return {};
    return altyapi::qs(i->get<std::string>()).trimmed();
}

} // namespace

// ---- The run button ----

QString uret_dugme_metni() { return QStringLiteral("Aktarımı Çalıştır"); }

QString uret_dugme_ipucu() {
    return QStringLiteral("%1 biçiminde fiş dosyası üretir, ardından ekstre baştan okunup dosya satır satır "
                          "doğrulanır.\nDİKKAT: fiş dosyasında Excel'de elle yaptığınız düzeltmeler SİLİNİR — "
                          "düzeltmeyi Ekstre sekmesinde yapıp 'Kaydet ve Hafızaya Al' deyin.")
        .arg(cekirdek::ayarlar::uretim_programi_adi());
}

// ---- Shared texts ----

const QStringList& E_BASLIKLARI() {
    static const QStringList l{QStringLiteral("Tarih"),      QStringLiteral("Açıklama"),
                               QStringLiteral("Belge Türü"), QStringLiteral("Tutar"),
                               QStringLiteral("Bakiye"),     QStringLiteral("Karşı Muhasebe Kodu"),
                               QStringLiteral("Notlar")};
    return l;
}

const QString _EKSTRE_YARDIM = QStringLiteral(
    "EKSTRE ÇALIŞMA EKRANI\n"
    "\n"
    "· Hesap kararı: KARŞI MUHASEBE KODU hücresine çift tık (ya da sağ tık) — karar aynı açıklama çekirdeğini "
    "taşıyan satırlara birlikte işlenir ve 'Kaydet ve Hafızaya Al'a dek LACİVERT durur.\n"
    "· Kopyalama: AÇIKLAMA hücresine çift tık hücrenin içine girer, parça seçip Ctrl+C ile kopyalarsınız (metin "
    "değiştirilemez); sağ tık menüsünde 'Seçileni Anahtar Yap' da var.\n"
    "· Turuncu satırlar geçici hesaba düşenlerdir — kural yazar ya da hesap seçerseniz kalıcı çözülür.\n"
    "· '↔ karşı bankada yazıldı' satırları bu fişe girmez (mükerrer önleme).");

const QStringList _HAFIZA_KAYNAKLARI{QStringLiteral("K1 cari"), QStringLiteral("Ö öğrenilmiş~benzer")};

const QString _KURAL_NOTU = QStringLiteral(
    "Kurallar YUKARIDAN AŞAĞIYA denenir, İLK eşleşen kazanır — sıra bir muhasebe kararıdır (ör. BSMV kuralı, "
    "masraf kuralından ÖNCE gelmeli). Yeni kural dosyanın SONUNA eklenir; ▲▼ ile taşıyabilirsiniz. Satıra çift "
    "tık kuralı düzenler. Kural değiştirdikten sonra şablonu YENİDEN ÜRETİN — diskteki XLSX hâlâ eski kararı "
    "taşır.");

const QString _SALT_DENETIM_NOTU = QStringLiteral(
    "🔒 Denetim görünümü SALT OKUNURDUR — denetim hiçbir dosyayı ve hiçbir kararınızı değiştirmez. Hesap kararı "
    "vermek ya da kural yazmak için hesabı BANKALAR listesinden yeniden açın (kayıttan görünüm) ya da şablonu "
    "üretin.");

// ---- Geometry ----

int kart_sutun_sayisi(int genislik) {
    // A width of zero or less, as before the first layout, falls back to _BOS_GENISLIK.
    const int g = genislik > 0 ? genislik : _BOS_GENISLIK;
    // The division rounds down, so a partly fitting card gets no column. The ceiling of 6 matches
    // the six cards of kart_degerleri, and the floor of 1 avoids a grid without columns.
    return std::clamp(g / _KART_EN, 1, 6);
}

// A closed panel is folded at any height. For an open one, a height of zero or less means "not
// known yet" and folds nothing.
bool kartlar_katli(bool acik, int yukseklik) { return !acik || (yukseklik > 0 && yukseklik < _KART_KATLAMA); }

// The threshold depends on whether the panel is open; an unknown height (zero or less) is not
// treated as narrow.
bool dar_mi(bool acik, int yukseklik) {
    return yukseklik > 0 && yukseklik < (acik ? _DAR_ESIK : _KUNYE_DAR_ESIK);
}

// ---- Title, band and badge ----

QString baslik_metni(const AktarimSonucu& S) {
    // Without a period the firm stands alone, with no dangling separator. Otherwise each
    // underscore becomes a dash: firm "F" with period "A_B" reads "F · A – B".
    if (S.donem.isEmpty()) return S.firma;
    QString d = S.donem;
    d.replace(QLatin1Char('_'), QStringLiteral(" – "));
    return S.firma + QStringLiteral(" · ") + d;
}

// The order of the tests is the priority: errors hide warnings, and warnings or a card difference
// hide the missing audit. Moving a test changes the colour when several conditions hold together.
BantRengi bant_rengi(const AktarimSonucu& S) {
    if (S.hata_sayisi() > 0) return {QString::fromLatin1(b::RENK_HATA), QStringLiteral("rgba(207,34,46,0.10)")};
    if (S.uyari_sayisi() > 0 || !S.kart_farki.isEmpty())
        return {QString::fromLatin1(b::RENK_UYARI), QStringLiteral("rgba(154,103,0,0.12)")};
    // A result loaded from a record with no audit data gets the muted colour, because having no
    // errors or warnings proves nothing there. Without this test it would fall through to the
    // green below.
    if (S.kayittan && !kayit_var(S.kayit_denetim))
        return {QString::fromLatin1(b::RENK_SOLUK), QStringLiteral("rgba(140,149,159,0.14)")};
    return {QString::fromLatin1(b::RENK_OK), QStringLiteral("rgba(26,127,55,0.10)")};
}

QString bant_stili(const BantRengi& r) {
    return QStringLiteral("QLabel { color: %1; background: %2; padding: 10px 14px; border-radius: 6px; "
                          "font-weight: bold; font-size: 11pt; }")
        .arg(r.yazi, r.zemin);
}

// Splits the warnings into those to look at and those that only inform. The split comes from
// uyari_ayir, which reads a record, so a live result is first put into the same shape: a count
// plus the warning headings.
QString _uyari_ifadesi(const AktarimSonucu& S) {
    const int toplam = S.uyari_sayisi();
    Json kayit;
    if (S.kayittan && kayit_var(S.kayit_denetim)) {
        kayit = S.kayit_denetim;
    } else {
        kayit = Json::object();
        kayit["uyari"] = toplam;
        // The list is attached only once it is complete, so an exception midway leaves a record
        // with the count and no half-filled headings.
        try {
            Json adlar = Json::array();
            for (const QString& ad : cekirdek::banka_akis::_uyari_basliklari(S)) adlar.push_back(altyapi::ss(ad));
            kayit["uyari_basliklari"] = adlar;
        } catch (...) {
            // The count alone.
        }
    }
    int bakilmali = toplam;
    int bilgi = 0;
    try {
        const cekirdek::gecmis::UyariAyrimi a = cekirdek::gecmis::uyari_ayir(kayit);
        bakilmali = a.bakilmali;
        bilgi = a.bilgi;
    } catch (...) {
        // If the split fails, every warning counts as one to look at, so none is played down as
        // mere information.
        bakilmali = toplam;
        bilgi = 0;
    }
    // With 3 to look at and 2 informative this gives "3 bakılmalı · 2 bilgi"; with 0 and 2, "2
    // bilgi". If both are 0, the last line falls back to the full count rather than showing zero.
    if (bakilmali > 0 && bilgi > 0) return QStringLiteral("%1 bakılmalı · %2 bilgi").arg(bakilmali).arg(bilgi);
    if (bilgi > 0) return QStringLiteral("%1 bilgi").arg(bilgi);
    return QStringLiteral("%1 bakılmalı").arg(bakilmali > 0 ? bakilmali : toplam);
}

// Errors win over everything, including the saved state. A saved result keeps the warning sign
// even with no warnings and never reaches the "Denetim temiz" text; the short form drops only its
// date.
QString rozet_metni(const AktarimSonucu& S, bool kisa) {
    const int hata = S.hata_sayisi();
    if (hata > 0) return QStringLiteral("✕ %1 HATA — YÜKLEMEYİN").arg(hata);
    const bool uyari = S.uyari_sayisi() > 0;
    if (S.kayittan) {
        QString m = QStringLiteral("⚠ Kayıtlı sonuç");
        const QString tarih = kayit_tarihi(S.kayit_denetim);
        if (!tarih.isEmpty() && !kisa) m += QStringLiteral(" · ") + tarih;
        if (uyari) m += QStringLiteral(" · ") + _uyari_ifadesi(S);
        return m;
    }
    if (uyari) return QStringLiteral("⚠ ") + _uyari_ifadesi(S);
    return QStringLiteral("✔ Denetim temiz");
}

// The forced case is tested first: while an audit error holds the band open, neither the show nor
// the hide text would be true.
QString ayrinti_ipucu(bool zorunlu, bool acik) {
    if (zorunlu) return QStringLiteral("Denetim HATASI var: durum bandı bu yüzden kapatılamaz.");
    if (acik)
        return QStringLiteral("Durum bandını, adım zincirini ve altı kartlık şeridi gizler — ekranda tek satırlık "
                              "özet kalır, ekstre dökümüne yer açılır.");
    return QStringLiteral("Durum bandını, adım zincirini (Okundu → Atandı → Tanımlanacak → Kaydedildi → Denetim) "
                          "ve altı kartlık şeridi (Hareket · Fiş · Borç · Alacak · Denge · Bekleyen) açar.");
}

// ---- Cards ----

QList<KartDegeri> kart_degerleri(const AktarimSonucu& S) {
    // At most three voucher numbers are spelled out. With five vouchers the card reads "5  (a, b,
    // c…)"; with three or fewer there is no ellipsis.
    QStringList ilk = S.fis_nolar.mid(0, 3);
    QString fisler = ilk.join(QStringLiteral(", "));
    if (S.fis_nolar.size() > 3) fisler += QStringLiteral("…");
    const int bekleyen = bekleyen_sayisi(S);
    const bool denge = S.dengede();
    // The titles double as keys: kart_ozeti finds the cards by these exact words, so a title
    // changed only here drops out of the one-line summary. An empty third field sets no colour of
    // its own.
    return {
        {QStringLiteral("Hareket"), QStringLiteral("%1  →  %2 satır").arg(S.hareket_sayisi).arg(S.satir_sayisi), {}},
        {QStringLiteral("Fiş"), QStringLiteral("%1  (%2)").arg(QString::number(S.fis_nolar.size()), fisler), {}},
        {QStringLiteral("Borç"), b::para(S.toplam_borc) + QStringLiteral(" TL"), QString::fromLatin1(b::RENK_BORC)},
        {QStringLiteral("Alacak"), b::para(S.toplam_alacak) + QStringLiteral(" TL"),
         QString::fromLatin1(b::RENK_ALACAK)},
        {QStringLiteral("Denge"), denge ? QStringLiteral("Dengede") : QStringLiteral("DENGESİZ"),
         QString::fromLatin1(denge ? b::RENK_OK : b::RENK_HATA)},
        {QStringLiteral("Bekleyen"), QStringLiteral("%1 hareket").arg(bekleyen),
         QString::fromLatin1(bekleyen ? b::RENK_UYARI : b::RENK_SOLUK)},
    };
}

QString kart_ozeti(const QList<KartDegeri>& kartlar) {
    static const QStringList sira{QStringLiteral("Borç"),     QStringLiteral("Alacak"),  QStringLiteral("Denge"),
                                  QStringLiteral("Bekleyen"), QStringLiteral("Hareket"), QStringLiteral("Fiş")};
    // One line beside the badge: the debit's unit is the credit's, named once after it; the
    // balance reads by its word alone ("Dengede", "DENGESİZ").
    const QString birim = QStringLiteral(" TL");
    QStringList parcalar;
    // The outer loop fixes the reading order, whatever order the cards arrive in. A title with no
    // card is skipped, and the break takes only the first card of a title.
    for (const QString& ad : sira)
        for (const KartDegeri& k : kartlar)
            if (k.baslik == ad) {
                if (ad == u"Denge") parcalar << k.deger;
                else if (ad == u"Borç" && k.deger.endsWith(birim)) parcalar << k.baslik + QStringLiteral(": ") + k.deger.chopped(birim.size());
                else parcalar << k.baslik + QStringLiteral(": ") + k.deger;
                break;
            }
    return parcalar.join(QStringLiteral("   ·   "));
}

// ---- Freshness ----

const QMap<QString, QString> _TAZELIK_IPUCU{
    {QStringLiteral("guncel"), QStringLiteral("🟢 GÜNCEL — diskteki şablon ekrandaki kararların hepsini içeriyor, "
                                              "Velon'a bu hâliyle yüklenebilir.")},
    {QStringLiteral("bayat"), QStringLiteral("🔴 FARK VAR — kararlar/kurallar şablondan yeni: %1 Yeniden üretin; "
                                             "üretim bitince düğme yeşile döner.")},
    {QStringLiteral("hatali"),
     QStringLiteral("🔴 SON DENETİM HATA VERDİ — bu dosya Velon'a yüklenemez; önce hatayı çözün.")},
};

QString tazelik_seridi_metni(const cekirdek::firma::Tazelik& T) {
    return QStringLiteral("⟳ Ekrandaki sonuç ESKİ — %1 Aktarımı yeniden çalıştırın.").arg(T.metin);
}

// Shortens the strip text by dropping the explanation. A text ending in "ESKİ — X — long reason
// Aktarımı yeniden çalıştırın." becomes "ESKİ — X — … Aktarımı yeniden çalıştırın." The closing
// sentence must stay identical to the one in tazelik_seridi_metni, or the text comes back uncut.
QString tazelik_seridi_kisa(const QString& tam) {
    const QString ayrac = QStringLiteral(" — ");
    const QString talimat = QStringLiteral("Aktarımı yeniden çalıştırın.");
    // "⟳ Ekrandaki sonuç ESKİ — <cause> — <explanation> <instruction>"
    if (tam.count(ayrac) < 2 || !tam.endsWith(talimat)) return tam;
    return tam.section(ayrac, 0, 1) + ayrac + QStringLiteral("… ") + talimat;
}

// The first matching state wins. Unsaved decisions come before the stored freshness because the
// file cannot contain them yet, and staleness comes before an audit error. With no match the state
// stays empty, and tazelik_ipucu then shows the base text alone.
DugmeTazeligi dugme_tazeligi(int kaydedilmemis, const std::optional<cekirdek::firma::Tazelik>& T, int hata) {
    namespace fm = cekirdek::firma;
    if (kaydedilmemis > 0)
        return {fm::BAYAT,
                QStringLiteral("ekranda 'Kaydet ve Hafızaya Al' bekleyen %1 karar var.").arg(kaydedilmemis)};
    if (T && T->durum == fm::BAYAT) return {fm::BAYAT, T->metin};
    if (hata > 0) return {fm::HATALI, {}};
    if (T && T->durum == fm::TAZE) return {fm::TAZE, {}};
    return {};
}

QString tazelik_ipucu(const QString& taban, const DugmeTazeligi& d) {
    const auto i = _TAZELIK_IPUCU.constFind(d.durum);
    if (i == _TAZELIK_IPUCU.cend()) return taban;
    // One substitution: the reason may itself hold "%1".
    QString ek = i.value();
    // Only a template with a placeholder takes the reason; calling arg on the others would make Qt
    // print a missing-argument warning.
    if (ek.contains(QLatin1String("%1"))) ek = ek.arg(d.sebep);
    return taban + QStringLiteral("\n\n") + ek;
}

// ---- Unsaved decisions ----

void EkstreKararlari::koy(const QString& pi, const HesapCifti& karar) {
    // Changing an existing decision keeps its place in the order; only a new fingerprint is
    // appended. sira_ and kararlar_ must always hold the same keys, each once.
    if (!kararlar_.contains(pi)) sira_ << pi;
    kararlar_.insert(pi, karar);
}

bool EkstreKararlari::sil(const QString& pi) {
    // Returns false for an unknown fingerprint and leaves the order list alone, so a caller can
    // tell whether anything was removed.
    if (!kararlar_.remove(pi)) return false;
    sira_.removeOne(pi);
    return true;
}

std::optional<HesapCifti> EkstreKararlari::bul(const QString& pi) const {
    const auto i = kararlar_.constFind(pi);
    if (i == kararlar_.cend()) return std::nullopt;
    return i.value();
}

void EkstreKararlari::clear() {
    sira_.clear();
    kararlar_.clear();
}

// ---- New settings of the shown bank account ----

QList<int> ayarlari_dokume_tasi(AktarimSonucu& S, const QString& belge_turu, const HesapCifti& varsayilan,
                                const HesapCifti& banka_hesabi, const QString& banka_adi) {
    // Taken before the default account is overwritten below; the loop needs the old code to
    // recognise rows that merely followed the old default.
    const QString eski = S.varsayilan_hesap.first;
    // An empty code or name means "leave as it is", so a partly filled settings form does not
    // erase existing values.
    if (!banka_hesabi.first.isEmpty()) S.banka_hesabi = banka_hesabi;
    if (!varsayilan.first.isEmpty()) S.varsayilan_hesap = varsayilan;
    if (!banka_adi.isEmpty()) S.banka_adi = banka_adi;

    QList<int> degisen;
    for (int r = 0; r < S.ekstre_dokumu.size(); ++r) {
        cekirdek::banka_akis::EkstreSatiri& s = S.ekstre_dokumu[r];
        bool degisti = false;
        // The document type applies to all rows, pending or not, unlike the account below.
        if (!belge_turu.isEmpty() && s.belge_turu != belge_turu) {
            s.belge_turu = belge_turu;
            degisti = true;
        }
        // Only pending rows that have no account or still carry the old default move. If the
        // default goes from A to B, a pending row on A or blank becomes B, while one on C keeps
        // its account. The last test skips rows already up to date, so they are not reported as
        // changed.
        if (s.bekleyen && !varsayilan.first.isEmpty() && (s.hesap.isEmpty() || s.hesap == eski) &&
            (s.hesap != varsayilan.first || s.hesap_adi != varsayilan.second)) {
            s.hesap = varsayilan.first;
            s.hesap_adi = varsayilan.second;
            degisti = true;
        }
        // A row is listed once even if both its type and account changed, and the indexes come out
        // ascending.
        if (degisti) degisen << r;
    }
    return degisen;
}

// ---- Dates ----

QString _gun_metni(const QString& iso) {
    if (iso.isEmpty()) return QStringLiteral("—");
    const QStringList p = iso.split(QLatin1Char('-'));
    // Text that does not split into three parts is shown unchanged instead of being reordered:
    // "2024-03-05" becomes "05.03.2024", while "2024-03" stays.
    if (p.size() != 3) return iso;
    return p[2] + u'.' + p[1] + u'.' + p[0];
}

// Produces one line per decision, in the order of the decisions and not of the statement rows.
QStringList kayit_satirlari(const EkstreKararlari& k, const QList<cekirdek::banka_akis::EkstreSatiri>& dokum) {
    // The first row and the row count of each fingerprint, in one pass.
    QHash<QString, std::pair<int, int>> satirlar;
    for (int r = 0; r < dokum.size(); ++r) {
        const QString& pi = dokum[r].pi;
        // Rows without a fingerprint cannot belong to a decision, and those without a decision are
        // not needed here.
        if (pi.isEmpty() || !k.contains(pi)) continue;
        auto it = satirlar.find(pi);
        if (it == satirlar.end()) satirlar.insert(pi, {r, 1});
        else ++it->second;
    }
    QStringList l;
    for (const QString& pi : k.anahtarlar()) {
        // The dereference relies on anahtarlar() listing only fingerprints that bul can find,
        // which is why the order list and the map must change together.
        const HesapCifti h = *k.bul(pi);
        const QString hesap = h.second.isEmpty() ? h.first : QStringLiteral("%1 %2").arg(h.first, h.second);
        // The fingerprint itself stands in when no statement row carries it, so the decision still
        // appears in the list.
        QString satir = pi;
        if (const auto it = satirlar.constFind(pi); it != satirlar.cend()) {
            const auto& s = dokum[it->first];
            // simplified() turns line breaks and runs of spaces into single spaces, keeping each
            // decision on one line. Filling all three places in one call leaves a "%1" inside the
            // description untouched.
            satir = QStringLiteral("%1 · %2 · %3").arg(s.tarih.toString(QStringLiteral("dd.MM.yyyy")), s.aciklama.simplified(),
                                                         altyapi::para(s.tutar));
            // The first row is already described, so three matching rows give "(+2 satır)".
            if (it->second > 1) satir += QStringLiteral(" (+%1 satır)").arg(it->second - 1);
        }
        l << QStringLiteral("%1 → %2").arg(satir, hesap);
    }
    return l;
}

KaydetSorusu kaydedilmemis_soru(const EkstreKararlari& kararlar, const EkstreKararlari& adaylar,
                                const QList<cekirdek::banka_akis::EkstreSatiri>& dokum, int en_cok) {
    KaydetSorusu S;
    S.metin = QStringLiteral("Ekstre sekmesinde %1 hesap kararı henüz kalıcı hafızaya alınmadı.").arg(kararlar.size());
    if (!adaylar.isEmpty())
        S.metin += QStringLiteral(" Kaydederken programın bulduğu %1 eşleşme de onayınızla sabitlenir.").arg(adaylar.size());
    // Shared by both lists, so the limit en_cok applies to each separately. With a limit of 10 and
    // 13 decisions it writes 10 bullets and a closing line for the remaining 3.
    const auto listele = [&](const EkstreKararlari& k, const QString& kalan) {
        QStringList l;
        for (const QString& satir : kayit_satirlari(k, dokum)) {
            // Tested before adding, so a limit of 0 leaves only the closing line, while a negative
            // limit never matches and lists everything.
            if (int(l.size()) == en_cok) break;
            l << QStringLiteral("• ") + satir;
        }
        if (k.size() > int(l.size())) l << kalan.arg(k.size() - int(l.size()));
        return l.join(u'\n');
    };
    S.ayrinti = QStringLiteral("'Kaydet ve Hafızaya Al' şunları kaydeder:\n") + listele(kararlar, QStringLiteral("… ve %1 karar daha"));
    if (!adaylar.isEmpty())
        S.ayrinti += QStringLiteral("\n\nProgramın bulduğu eşleşmeler (onayınızla sabitlenir):\n") +
                     listele(adaylar, QStringLiteral("… ve %1 eşleşme daha"));
    return S;
}

// Gives one spelling per path for comparisons: relative paths are resolved against the current
// directory, and "." and ".." parts are removed. Links are not followed, so two links to one file
// keep different keys.
QString yol_anahtari(const QString& yol) {
    if (yol.isEmpty()) return {};
    const QString m = QDir::cleanPath(QFileInfo(yol).absoluteFilePath());
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    // File names usually ignore case on these platforms, so "Rapor.xlsx" and "rapor.XLSX" must
    // give the same key. Elsewhere they can be two files and stay distinct.
    return m.toCaseFolded();
#else
    return m;
#endif
}

} // namespace arayuz::ekran_sonuc
