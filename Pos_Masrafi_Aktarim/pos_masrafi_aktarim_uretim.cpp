// The POS commission voucher of one bank account: POS scope inside the bank scope, POS lines,
// commissions, numbers taken from the bank run's written movements, split, collision check,
// voucher descriptions and the workbook.
#include "Pos_Masrafi_Aktarim/pos_masrafi_aktarim.h"

#include "Altyapi/motor_durdu.h"
#include "Altyapi/para.h"
#include "Fis_Ortak/fis_yazici.h"
#include "Banka_Aktarim/hazirlik.h"
#include "Banka_Aktarim/ic_ortak.h"
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/numara.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace pos_masrafi_aktarim {

using altyapi::MotorDurdu;
using banka_aktarim::Hareket;
using banka_aktarim::HareketListesi;
using fis_ortak::json_al;
using fis_ortak::json_metin;
using fis_ortak::N;

namespace {

const QString VARSAYILAN_ACIKLAMA = QStringLiteral("{ay_adi} POS MASRAFLARI");
const QString VARSAYILAN_BELGE_TURU = QStringLiteral("MF");

using banka_aktarim::ic::gun_metni;

// Folded, non-empty keywords of `pos_satiri.anahtarlar`.
QStringList katlanmis_anahtarlar(const Json& kural) {
    // Takes a list of keywords or a single text. Blank entries are dropped because an empty
    // keyword is contained in every description and would turn the whole statement into POS lines.
    // The keywords are folded with N, as the descriptions are in pos_satiri_mi; both sides must be
    // folded alike to match.
    QStringList l;
    const Json& a = json_al(json_al(kural, "pos_satiri"), "anahtarlar");
    if (a.is_array()) {
        for (const Json& k : a) {
            const QString n = N(json_metin(k));
            if (!n.trimmed().isEmpty()) l << n;
        }
    } else if (a.is_string()) {
        const QString n = N(json_metin(a));
        if (!n.trimmed().isEmpty()) l << n;
    }
    return l;
}

QString anahtar_listesi(const Json& kural) {
    const Json& a = json_al(json_al(kural, "pos_satiri"), "anahtarlar");
    if (!a.is_array()) return json_metin(a);
    QStringList l;
    for (const Json& k : a) l << json_metin(k);
    return l.join(QStringLiteral(", "));
}

// Plain substring match: one hit is enough, and an empty keyword list matches no line.
bool pos_satiri_mi(const Hareket& h, const QStringList& anahtarlar) {
    const QString a = N(h.aciklama);
    for (const QString& k : anahtarlar)
        if (a.contains(k)) return true;
    return false;
}

int pos_sayisi(const HareketListesi& l, const QStringList& anahtarlar) {
    int n = 0;
    for (const Hareket& h : l)
        if (pos_satiri_mi(h, anahtarlar)) ++n;
    return n;
}

// The bank voucher number before any split: the written movements carry the numbers after
// it, and the split map gives each base number its parts "<no>-1" ... "<no>-<n>".
QString bolunmeden_once(const QString& no, const std::optional<QMap<QString, int>>& bolunen) {
    if (!bolunen) return no;
    QString en_iyi;
    for (auto it = bolunen->cbegin(); it != bolunen->cend(); ++it) {
        const QString on = it.key() + u'-';
        if (!no.startsWith(on) || it.key().size() <= en_iyi.size()) continue;
        bool tamam = false;
        const int parca = no.mid(on.size()).toInt(&tamam);
        // The rest after the dash must be a part that the map allows and be spelled as a plain
        // number. With F7 split into 3 parts, F7-2 leads back to F7, while F7-4 (out of range) and
        // F7-02 (2 is written '2') stay as they are, since they may be numbers in their own right.
        if (tamam && parca >= 1 && parca <= it.value() && QString::number(parca) == no.mid(on.size()))
            en_iyi = it.key();
    }
    return en_iyi.isEmpty() ? no : en_iyi;
}

QString tdhp_metni(const QList<fis_ortak::TdhpIhlali>& ihlaller) {
    QStringList parcalar;
    for (const auto& i : ihlaller)
        parcalar << QStringLiteral("%1 (%2) — %3 Yerine: %4").arg(i.kod, i.ad, i.sebep, i.yerine);
    return parcalar.join(QStringLiteral("; "));
}

// Stops on the first of the two accounts that is blank, not in the chart or a heading account;
// yaprak_mi is asked only about codes the chart contains. The direct-posting check then takes both
// codes at once, so its message can name both, and it goes by the bank rules, not the POS rules.
void hesaplari_denetle(const Json& kural, const fis_ortak::HesapPlani& plan, const Json& banka_kural) {
    const Json& hesaplar = json_al(kural, "hesaplar");
    QStringList kodlar;
    for (const char* ad : {"gider", "pos_girisleri"}) {
        const QString kod = json_metin(json_al(json_al(hesaplar, ad), "kod")).trimmed();
        if (kod.isEmpty() || !plan.contains(kod))
            throw MotorDurdu(QStringLiteral("\nHATA: %1 hesap planında YOK. Velon'da açılmalı.\n")
                                 .arg(kod.isEmpty() ? QStringLiteral("hesaplar.%1.kod (boş)").arg(QLatin1String(ad)) : kod));
        if (!pos_masrafi_aktarim::yaprak_mi(plan, kod))
            throw MotorDurdu(QStringLiteral("\nHATA: %1 BAŞLIK hesap (altında kırılım var), fiş yazılamaz.\n").arg(kod));
        kodlar << kod;
    }
    const auto ihlaller = fis_ortak::tdhp_ihlalleri(kodlar, banka_kural);
    if (!ihlaller.isEmpty())
        throw MotorDurdu(QStringLiteral("\nHATA: TDHP — bu hesaplara fişten doğrudan yazılamaz: ") + tdhp_metni(ihlaller) +
                         u'\n');
}

QString bos_kapsam_cumlesi(const QString& ekstre_kapsami) {
    return QStringLiteral("\nHATA: seçili dönemde hiç hareket kalmadı — POS fişi üretilemez.\n"
                          "  Ekstre kapsamı: %1\n"
                          "Bankanın '📅 Dönem' seçimini genişletin — POS fişi bankanın dönemini\n"
                          "izler. POS'a özel bir daraltma yazıldıysa yeri POS kural dosyasındaki\n"
                          "`ayarlar.donem_aylari` / `ayarlar.tarih_araligi` alanlarıdır.\n")
        .arg(ekstre_kapsami.isEmpty() ? QStringLiteral("boş") : ekstre_kapsami);
}

QString cakisma_cumlesi(const QStringList& nolar, const QString& kural_yolu) {
    return QStringLiteral("\nHATA: FİŞ NO ÇAKIŞMASI: %1 numarası hem BANKA fişinde (bölünen fişin bir parçası) hem bu "
                          "POS fişinde kullanılıyor — Velon iki ayrı fişi tek numarada birleştirirdi, POS fişi "
                          "yazılmadı.\n  POS kural dosyası: %2\n"
                          "POS kural dosyasındaki `fis_no.son_ek` değerini değiştirin (ör. '-P') ve POS fişini yeniden "
                          "üretin.\n")
        .arg(nolar.join(QStringLiteral(", ")), QDir::toNativeSeparators(kural_yolu));
}

// 1. Company folder, POS rules, the bank account and its bank rules. Returns the POS rule
// file's path.
QString pos_kurallarini_oku(PosUretimSonucu& s, const QString& firma, const QString& kural_yolu_arg) {
    s.dizin = fis_ortak::firma_dizini(firma);
    const QString& dizin = s.dizin;
    // kural_yolu is the file that was actually loaded; the argument may be empty, so later
    // messages use this path.
    auto [kural, kural_yolu] = kurallari_yukle(dizin, kural_yolu_arg);
    kural_dogrula(kural, kural_yolu);
    s.kural = kural;
    s.kunye.kural_yolu = kural_yolu;
    // The account code is optional. If given, it must be one of the company's bank accounts, since
    // the bank rules below are looked up by it.
    const QString pos_kod = json_metin(json_al(json_al(kural, "banka_hesabi"), "kod")).trimmed();
    if (!pos_kod.isEmpty()) {
        bool var = false;
        for (const fis_ortak::BankaHesabi& h : banka_aktarim::banka_hesaplari(dizin)) var |= h.kod == pos_kod;
        if (!var)
            throw MotorDurdu(QStringLiteral("\nHATA: POS kural dosyasındaki banka hesabı %1 firmanın banka hesapları "
                                            "arasında yok.\n  POS kural dosyası: %2\n"
                                            "`banka_hesabi.kod` değerini POS gelirinin yattığı banka hesabının koduyla "
                                            "düzeltin ya da dosyayı hesabın 'Düzenle' penceresinden yeniden yazdırın.\n")
                                 .arg(pos_kod, QDir::toNativeSeparators(kural_yolu)));
    }
    s.kunye.banka_kural_yolu = banka_kural_yolu(dizin, pos_kod);
    return kural_yolu;
}

// 2-3. The bank run's own preparation of the account (suffix check, chart, statement,
// decisions, transfer book, numbers), as a reader: nothing is written.
banka_aktarim::Hazirlik banka_hazirligi(PosUretimSonucu& s, const QString& firma) {
    const QString pos_kod = json_metin(json_al(json_al(s.kural, "banka_hesabi"), "kod")).trimmed();
    banka_aktarim::HazirlikSecenekleri secenek;
    secenek.uretim = false;
    banka_aktarim::Hazirlik hz =
        banka_aktarim::hareketleri_hazirla(firma, s.kunye.banka_kural_yolu, secenek, altyapi::Cikti::sessiz());
    // Only this early stop is raised here. DonemBos is let through to kapsam_ve_pos_satirlari,
    // which answers it with its own text on the empty period.
    if (hz.erken_durma == banka_aktarim::ErkenDurma::FisEkiYok) throw MotorDurdu(hz.durma_metni);
    s.kunye.hesap_kodu = pos_kod.isEmpty() ? hz.banka_kod : pos_kod;
    s.kunye.hesap_eki = fis_ortak::cikti_hesap_eki(hz.kural);
    s.kunye.ekstre_yolu = hz.ekstre_yolu;
    s.kunye.ham_sayisi = int(hz.donem_bilgi.ham.size());
    s.plan = hz.plan;
    return hz;
}

// 5. Scope: the bank scope narrowed by the POS's own period selection. 7. POS lines.
void kapsam_ve_pos_satirlari(PosUretimSonucu& s, const banka_aktarim::Hazirlik& hz) {
    const Json& ayarlar = json_al(s.kural, "ayarlar");
    // An empty bank period is replaced by an empty list whatever hz.donem holds, so the check
    // below stops the run.
    const HareketListesi banka_kapsami = hz.erken_durma == banka_aktarim::ErkenDurma::DonemBos ? HareketListesi() : hz.donem;
    s.hareketler = fis_ortak::tarih_araligi_uygula(banka_kapsami, ayarlar).first;
    if (s.hareketler.isEmpty())
        throw MotorDurdu(bos_kapsam_cumlesi(fis_ortak::donem_etiketi(hz.donem_bilgi.ham)));

    const QStringList anahtarlar = katlanmis_anahtarlar(s.kural);
    for (const Hareket& h : s.hareketler)
        if (pos_satiri_mi(h, anahtarlar)) s.pos << h;
    // POS lines that the POS's own period admits but the bank's period leaves out: 12 in the raw
    // statement within the POS range against 9 in the scope give 3. Lines cut by the POS's own
    // range are missing on both sides and do not count.
    s.kunye.pos_disarida =
        pos_sayisi(fis_ortak::tarih_araligi_uygula(hz.donem_bilgi.ham, ayarlar).first, anahtarlar) -
        int(s.pos.size());
}

// 8. Commissions: a recorded line for each POS line whose commission is read, the others
// skipped with their reason (or a stop, as the settings say).
void komisyonlari_oku(PosUretimSonucu& s, const QString& kural_yolu) {
    const Json& kural = s.kural;
    const Json& desen = json_al(kural, "komisyon_deseni");
    const Json& komisyon_ayari = json_al(kural, "komisyon");
    // Three cases for a line whose commission cannot be read: 'hata' stops the run, 'sifir'
    // records it with 0, and every other value, a missing one included, skips it. A commission
    // that is read as zero is a separate case, ruled by sifir_komisyon.
    const QString komisyonsuz = json_metin(json_al(komisyon_ayari, "komisyonsuz_satir"));
    const Json& sifir_ayari = json_al(komisyon_ayari, "sifir_komisyon");
    // Skipping is the default: zero commissions are kept only if the setting holds something other
    // than 'atla'.
    const bool sifir_atla = sifir_ayari.is_null() || json_metin(sifir_ayari) == QLatin1String("atla");
    for (const Hareket& h : s.pos) {
        // A POS line the bank voucher does not write (a transfer booked by another account,
        // a zero row) has no bank voucher to take its numbers from.
        if (h.fis_no.isEmpty()) {
            s.atlanan << PosAtlanan{h, QStringLiteral("banka fişine yazılmayan hareket")};
            continue;
        }
        std::optional<double> k = komisyon_ayristir(h.aciklama, desen, kural_yolu);
        if (!k) {
            if (komisyonsuz == QLatin1String("hata"))
                throw MotorDurdu(QStringLiteral("\nHATA: POS hareketinde komisyon okunamadı ve "
                                                "`komisyon.komisyonsuz_satir` = 'hata'.\n  %1 | %2\n")
                                     .arg(gun_metni(h.tarih), h.aciklama));
            if (komisyonsuz == QLatin1String("sifir")) {
                // This zero does not reach the zero check below, which is in the else branch, so
                // the line is recorded even when sifir_atla is set and yields two rows of 0.
                k = 0.0;
            } else {
                s.atlanan << PosAtlanan{h, QStringLiteral("komisyon deseni eşleşmedi")};
                continue;
            }
        } else if (std::abs(*k) < 0.005 && sifir_atla) {
            // The limit is half a kuruş: 0.004 would round to 0.00 and is skipped, 0.01 goes on.
            s.atlanan << PosAtlanan{h, QStringLiteral("komisyon 0,00")};
            continue;
        }
        PosKaydi r;
        r.hareket = h;
        r.komisyon = altyapi::yuvarla2(*k) + 0.0;
        s.kayitlar << r;
    }
    // From here on at least one record exists, so no voucher without rows is written.
    if (s.kayitlar.isEmpty())
        throw MotorDurdu(QStringLiteral("\nHATA: Hiç POS komisyonu bulunamadı.\n  Anahtar: %1\n  Desen  : %2\n"
                                        "Banka değiştiyse desen yeniden çıkarılmalı (%3).\n")
                             .arg(anahtar_listesi(kural), json_metin(json_al(desen, "regex")),
                                  QDir::toNativeSeparators(kural_yolu)));
}

// 9. Numbers and dates from the bank voucher of the same movement. 10. Split at the bank's
// detail limit, two lines per recorded line.
void numaralari_ver(PosUretimSonucu& s, const banka_aktarim::Hazirlik& hz) {
    const Json& kural = s.kural;
    const QString fis_son_ek = json_metin(json_al(json_al(kural, "fis_no"), "son_ek"));
    const QString evrak_son_ek = json_metin(json_al(json_al(kural, "evrak_no"), "son_ek"));
    const bool banka_tarihi =
        json_metin(json_al(json_al(kural, "ayarlar"), "fis_tarihi")) == QLatin1String("banka_fis_tarihi");
    // The number starts from the bank's base number, not from its part, so POS lines spread over
    // several bank parts meet in one POS voucher before it is split by its own size. Bank number
    // F7-2, split from F7, with suffix '-P' gives F7-P, not F7-2-P.
    for (PosKaydi& r : s.kayitlar) {
        const Hareket& h = r.hareket;
        r.pos_fis_no = bolunmeden_once(h.fis_no, hz.fis_no_kaynagi.bolunen) + fis_son_ek;
        r.pos_evrak_no = h.evrak_no + evrak_son_ek;
        // With 'banka_fis_tarihi' the voucher takes the movement's voucher reference date if there
        // is one; otherwise the date of the movement.
        r.pos_fis_tarihi = banka_tarihi ? h.fis_referans.value_or(h.tarih).date() : h.tarih.date();
    }

    // fis_bol works on movements and rewrites their numbers, so bare movements with nothing but
    // the number are built for it. Element i belongs to record i; the copy back relies on that
    // order.
    HareketListesi parcalar;
    parcalar.reserve(s.kayitlar.size());
    for (const PosKaydi& r : s.kayitlar) {
        Hareket h;
        h.fis_no = r.pos_fis_no;
        parcalar << h;
    }
    s.kunye.bolunen = banka_aktarim::fis_bol(parcalar, false, hz.fis_detay_siniri);
    for (int i = 0; i < s.kayitlar.size(); ++i) s.kayitlar[i].pos_fis_no = parcalar[i].fis_no;
}

// 11. Numbers the bank voucher (after its own split) also uses. Velon would merge two
// such vouchers into one, so nothing is written.
void cakismalari_denetle(PosUretimSonucu& s, const banka_aktarim::Hazirlik& hz, const QString& kural_yolu) {
    // Must run after numaralari_ver, as it compares the final numbers of both sides. If the bank's
    // F7 was split into F7-1 and F7-2 and the POS suffix is '-1', the POS voucher for F7 also
    // becomes F7-1.
    const QSet<QString> banka_nolari(hz.fis_no_kaynagi.fis_nolar.cbegin(), hz.fis_no_kaynagi.fis_nolar.cend());
    QSet<QString> cakisan;
    for (const PosKaydi& r : s.kayitlar)
        if (banka_nolari.contains(r.pos_fis_no)) cakisan.insert(r.pos_fis_no);
    s.kunye.cakisan_fis = QStringList(cakisan.cbegin(), cakisan.cend());
    std::sort(s.kunye.cakisan_fis.begin(), s.kunye.cakisan_fis.end());
    if (!s.kunye.cakisan_fis.isEmpty()) throw MotorDurdu(cakisma_cumlesi(s.kunye.cakisan_fis, kural_yolu));
}

// 12. Voucher descriptions.
void fis_aciklamalarini_yaz(PosUretimSonucu& s) {
    const Json& ayarlar = json_al(s.kural, "ayarlar");
    QString sablon = json_metin(json_al(ayarlar, "fis_aciklama_sablonu"));
    if (sablon.isEmpty()) sablon = VARSAYILAN_ACIKLAMA;
    const QString banka_metni = json_metin(json_al(s.kural, "banka"));
    // The numbers are final by now, so each part of a split voucher gets a description of its own
    // months.
    QStringList nolar;
    for (const PosKaydi& r : s.kayitlar)
        if (!nolar.contains(r.pos_fis_no)) nolar << r.pos_fis_no;
    QMap<QString, QString> aciklamalar;
    // Collects the distinct months of the voucher's movements in the order met: lines of January
    // and February give both names joined by '-'.
    for (const QString& no : nolar) {
        QList<QPair<int, int>> aylar;
        QDate ref;
        for (const PosKaydi& r : s.kayitlar) {
            if (r.pos_fis_no != no) continue;
            const QDate g = r.hareket.tarih.date();
            const QPair<int, int> a{g.year(), g.month()};
            if (!aylar.contains(a)) aylar << a;
            // Overwritten by each line, so the voucher's last line decides {ay}, {yil} and {yy}.
            // {ay_adi} goes by the movement dates instead and can name another month.
            ref = r.hareket.fis_referans.value_or(r.hareket.tarih).date();
        }
        QStringList adlar;
        for (const auto& a : aylar) adlar << fis_ortak::AY_ADLARI().at(a.second - 1);
        // Month and short year are padded to two digits: month 3 gives 03, year 2007 gives 07 for
        // {yy}. The filled text is cut to 200 characters.
        aciklamalar[no] =
            banka_aktarim::bicim_doldur(
                sablon,
                {{QStringLiteral("ay_adi"), adlar.join(u'-')},
                 {QStringLiteral("ay"), QStringLiteral("%1").arg(ref.month(), 2, 10, QLatin1Char('0'))},
                 {QStringLiteral("yil"), QString::number(ref.year())},
                 {QStringLiteral("yy"), QStringLiteral("%1").arg(ref.year() % 100, 2, 10, QLatin1Char('0'))},
                 {QStringLiteral("banka"), banka_metni}},
                QStringLiteral("ayarlar.fis_aciklama_sablonu"))
                .left(200);
    }
    for (PosKaydi& r : s.kayitlar) r.pos_fis_aciklama = aciklamalar.value(r.pos_fis_no);
}

// 14-16. Two rows per recorded line: expense debit, POS receivables credit.
void pos_fisini_yaz(const PosUretimSonucu& s) {
    const Json& hesaplar = json_al(s.kural, "hesaplar");
    const QString gider = json_metin(json_al(json_al(hesaplar, "gider"), "kod")).trimmed();
    const QString girisler = json_metin(json_al(json_al(hesaplar, "pos_girisleri"), "kod")).trimmed();
    const Json& belge = json_al(json_al(s.kural, "ayarlar"), "belge_turu");
    // Only a null setting takes the default; an empty text in the rules is passed on as it is.
    const QString belge_turu = belge.is_null() ? VARSAYILAN_BELGE_TURU : json_metin(belge);
    QList<fis_ortak::FisSatiri> satirlar;
    satirlar.reserve(s.kayitlar.size() * 2);
    for (const PosKaydi& r : s.kayitlar) {
        const Hareket& h = r.hareket;
        // One rounded value serves both rows, so debit and credit of a record are equal and the
        // voucher balances.
        const double k = altyapi::yuvarla2(r.komisyon);
        // The two rows differ only in account and in the side that holds k: a commission of 12.50
        // is 12.50 debit on gider and 12.50 credit on girisler. The statement text is cut to 250
        // characters.
        satirlar << fis_ortak::FisSatiri{r.pos_fis_no, r.pos_fis_tarihi, r.pos_fis_aciklama, gider,
                                         r.pos_evrak_no, h.tarih.date(), h.aciklama.left(250), k, 0, belge_turu};
        satirlar << fis_ortak::FisSatiri{r.pos_fis_no, r.pos_fis_tarihi, r.pos_fis_aciklama, girisler,
                                         r.pos_evrak_no, h.tarih.date(), h.aciklama.left(250), 0, k, belge_turu};
    }
    fis_ortak::fis_yaz(s.cikti, satirlar);
}

} // namespace

// Fills one result step by step; each step reads what the earlier ones left in s, so the order is
// fixed. The clash check and the descriptions both need the numbers after the split. The workbook
// is written last, so a stop in an earlier step leaves no new voucher file behind. On return
// s.cikti names the written file.
PosUretimSonucu uret(const QString& firma, const QString& kural_yolu_arg, const altyapi::Cikti& cikti) {
    Q_UNUSED(cikti);
    PosUretimSonucu s;
    const QString kural_yolu = pos_kurallarini_oku(s, firma, kural_yolu_arg);
    const banka_aktarim::Hazirlik hz = banka_hazirligi(s, firma);
    // 4. The two accounts.
    hesaplari_denetle(s.kural, s.plan, hz.kural);
    kapsam_ve_pos_satirlari(s, hz);
    komisyonlari_oku(s, kural_yolu);
    numaralari_ver(s, hz);
    cakismalari_denetle(s, hz, kural_yolu);
    fis_aciklamalarini_yaz(s);

    // 13. Period label and output name.
    s.donem = fis_ortak::donem_etiketi(s.hareketler, nullptr,
                                       fis_ortak::donem_kismi_mi(hz.donem_bilgi.ham, s.hareketler));
    // The label comes from the whole scope, not just from the POS lines. The account ending in the
    // name keeps the vouchers of accounts with different endings apart.
    s.cikti = QDir(fis_ortak::cikti_dizini(s.dizin, fis_ortak::ALT_RAPOR))
                  .filePath(fis_ortak::cikti_adi(firma, CIKTI_TABANI, QStringLiteral("xlsx"), s.donem,
                                                 s.kunye.hesap_eki));
    pos_fisini_yaz(s);
    return s;
}

} // namespace pos_masrafi_aktarim
