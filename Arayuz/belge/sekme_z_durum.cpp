// The Z tab's state rule and records model (see sekme_z.h).
#include "Altyapi/para.h"
#include "Arayuz/belge/sekme_z.h"
#include "Arayuz/ortak/bicim.h"
#include "Fis_Ortak/havuz.h"

#include <QColor>
#include <algorithm>
#include <map>

namespace arayuz::sekme_z {

namespace z = cekirdek::z_akis;

QString _kdv_metni(std::optional<double> oran, double tutar) {
    return oran ? QStringLiteral("%1 (%2)").arg(bicim::para(tutar), z::oran_metni(*oran))
                : QStringLiteral("%1 (oran ?)").arg(bicim::para(tutar));
}

// Works only from its input and touches no widget. Each DugmeDurumu is filled in the order
// visible, enabled, primary, caption, and an empty caption leaves the button's text alone.
// Example: D and P set, R=5, A=3, G=1 gives two records to look at, an enabled primary production
// button and the note "5 kayıt · 3 fişe hazır · 2 işaretli (gözden geçirin)".
SekmeDurumu _durumu_kur(const DurumGirdisi& g) {
    SekmeDurumu s;
    const bool W = g.W();
    // Relies on A being counted among R; a caller that counted approved records from elsewhere
    // could push this below zero and hide the waiting ones.
    const int bekleyen = g.R - g.A;
    s.tanim = {true, g.P, !g.D, {}};
    // The primary look moves along the cycle: the definition button has it until D, the photo
    // button until there is a record or a result, then the production button.
    s.foto = {g.D, g.D, g.D && !W, {}};
    // Visible is wider than enabled. With A=4 and B=2 the button is shown but disabled, because
    // the two waiting readings would be left out of the voucher; a result shown over no approved
    // records also leaves it disabled.
    s.uret = {g.D && W, g.D && g.A > 0 && g.B == 0 && !g.K, g.D && W,
              g.S && g.V ? QStringLiteral("Yeniden Üret") : QStringLiteral("Z Fişini Üret")};
    // Two ways lead to the archive: a live result with vouchers that is not archived yet, or a
    // production still waiting (U), even with no result on screen. A result that is not live
    // leaves the button visible but disabled unless U holds.
    s.hafiza = {g.S || g.U, (g.L && g.V && !g.H) || g.U, false, {}};
    s.yeni = {g.D && W, g.D, false, {}};
    s.dosyalar = {g.S, g.S, false, {}};
    s.onay_bekleyen = {true, bekleyen > 0, false,
                       bekleyen > 0 ? QStringLiteral("İşaretli Kayıtları Aç… (%1)").arg(bekleyen)
                                    : QStringLiteral("İşaretli Kayıt Yok")};
    s.tumu_tikle = {true, bekleyen > 0, false,
                    bekleyen > 0 ? QStringLiteral("Tümünü Tikle (%1)").arg(bekleyen) : QStringLiteral("Tümünü Tikle")};
    // This button disappears at G=0, while the other two record buttons stay visible and are only
    // disabled.
    s.gecerle = {g.G > 0, g.G > 0, false, QStringLiteral("Sorunsuzları Fişe Hazırla (%1)").arg(g.G)};

    // A missing chart wins over everything else, even when a definition exists, since the accounts
    // are chosen from it. With a chart but no definition the note stays empty and the empty page
    // gives the instruction.
    if (!g.P)
        s.not_satiri = QStringLiteral(
            "Önce hesap planını yükleyin — Z tanımındaki hesaplar (600/391/kasa/POS/köprü) plandan seçilir.");
    else if (g.D) {
        s.not_satiri = QStringLiteral("%1 kayıt · %2 fişe hazır").arg(QString::number(g.R), QString::number(g.A));
        if (bekleyen > 0) s.not_satiri += QStringLiteral(" · %1 işaretli (gözden geçirin)").arg(bekleyen);
        // K is tested before B because both can hold at once: a damaged file needs the user's
        // decision through the link, while a held pool only needs the other program to be closed.
        if (g.K)
            s.not_satiri += QStringLiteral(" · Bekleyen okumaların dosyası bozuk bulundu; içinden %1 okuma okunabildi — "
                                           "<a href=\"kurtar\">Kurtarılanları Kaydet</a> (fiş o zamana kadar üretilmez)")
                                .arg(g.B);
        else if (g.B > 0)
            s.not_satiri += QStringLiteral(" · %1 okuma kayda geçmeyi bekliyor (Z havuzu başka bir programda açık; "
                                           "kapatınca kaydedilecek)")
                                .arg(g.B);
    }

    // Left unset when a result with vouchers is shown, so the line written by sonucu_goster can
    // stand. An unset value and an empty string differ: the empty one, used without a definition,
    // is a text to show.
    if (!g.S || !g.V) {
        if (!g.D)
            s.fisler_ipucu = QString();
        else if (g.A > 0)
            s.fisler_ipucu = QStringLiteral("Henüz fiş üretilmedi — %1 onaylı kayıt hazır. 'Z Fişini Üret' ile fişi yazın.")
                                 .arg(g.A);
        else if (g.R > 0)
            s.fisler_ipucu =
                QStringLiteral("Henüz fiş üretilmedi — %1 kayıt İŞARETLİ (tutarlılık sorunu var ya da henüz geçerlenmedi). "
                               "'İşaretli Kayıtları Aç…' ile fotoğrafla karşılaştırıp düzeltin ya da tikleyin; fişe yalnız "
                               "hazır kayıtlar girer.")
                    .arg(g.R);
        else
            s.fisler_ipucu = QStringLiteral("Henüz kayıt yok — 'Fotoğraf Ekle…' ile Z raporlarının resmini atın.");
    }

    s.panel = g.D;
    if (!g.D) {
        s.bos_baslik = QStringLiteral("Bu firmada Z raporu tanımı yok");
        s.bos_metin = g.P ? QStringLiteral("Önce 'Z Tanımları…' ile oran→600/391 ve köprü hesabını tanımlayın.")
                          : QStringLiteral("Önce hesap planını yükleyin; sonra 'Z Tanımları…' ile hesapları tanımlayın.");
    }
    return s;
}

// ---- Records model ----

namespace {

QString metin(const Json& j, const char* a) { return fis_ortak::_metin(fis_ortak::_al(j, a)); }

const QStringList BASLIKLAR{QStringLiteral("Tarih"), QStringLiteral("Tür"),    QStringLiteral("Z No"),
                            QStringLiteral("Brüt"),  QStringLiteral("KDV"),    QStringLiteral("Kaynak"),
                            QStringLiteral("Hazır")};

// VAT per rate in rate order, the rate-less part last.
struct KdvToplayici {
    // Rates are grouped by an integer key, so 10 percent becomes 1000 and two doubles that differ
    // only by rounding noise share one total. The ordered map also gives the texts their ascending
    // rate order.
    std::map<qint64, altyapi::KurusToplami> oranli;  // rate in kuruş-of-percent -> total
    std::map<qint64, double> oranlar;
    altyapi::KurusToplami oransiz;
    bool oransiz_var = false;
    // Both maps are written under the same key, which is what lets metni use oranlar.at without a
    // missing-key exception. Any new way of adding a rate must keep them in step.
    void ekle(std::optional<double> oran, double tutar) {
        if (oran) {
            const qint64 k = altyapi::kurus(*oran);
            oranli[k] += tutar;
            oranlar[k] = *oran;
        } else {
            oransiz += tutar;
            oransiz_var = true;
        }
    }
    // Totals of 109.10 at 10 percent, 40 at 20 percent and 5 without a rate read "109,10 (%10) ·
    // 40,00 (%20) · 5,00 (oran ?)". The flag, not the amount, decides on the last part, so a
    // rate-less part of zero is still listed.
    QString metni() const {
        QStringList p;
        for (const auto& [k, t] : oranli) p << _kdv_metni(oranlar.at(k), t.tl());
        if (oransiz_var) p << _kdv_metni(std::nullopt, oransiz.tl());
        return p.isEmpty() ? QStringLiteral("—") : p.join(QStringLiteral(" · "));
    }
    // Starts from a copy of the rate-less total and adds the accumulators themselves, so no total
    // passes through a formatted or separately converted amount.
    double toplam() const {
        altyapi::KurusToplami t = oransiz;
        for (const auto& [k, v] : oranli) t += v;
        return t.tl();
    }
};

} // namespace

ZKayitModeli::ZKayitModeli(QObject* ust) : SatirliKayitTablosu(BASLIKLAR, K_HAZIR, true, ust) {}

// Prepares every text and total once, inside the model reset, so data() only looks values up. The
// row order and the totals change together, and views drop their old indexes.
void ZKayitModeli::doldur(const QList<Json>& kayitlar) {
    beginResetModel();
    satirlar_.clear();
    QList<Json> sirali = kayitlar;
    // The key is the day, or the period when there is no day, then the record number. The
    // comparison is turned round for descending order: on the same day, number 7 stands above
    // number 5. Days are compared as text.
    const auto anahtar = [](const Json& k) {
        QString g = metin(k, "tarih");
        if (g.isEmpty()) g = metin(k, "donem");
        return std::make_pair(g, int(fis_ortak::_sayi(fis_ortak::_al(k, "no")).value_or(0)));
    };
    std::stable_sort(sirali.begin(), sirali.end(), [&](const Json& a, const Json& b) { return anahtar(b) < anahtar(a); });
    altyapi::KurusToplami brut;
    KdvToplayici genel;
    onayli_ = 0;
    for (const Json& k : sirali) {
        Satir s;
        s.no = int(fis_ortak::_sayi(fis_ortak::_al(k, "no")).value_or(0));
        s.gun = metin(k, "tarih");
        if (s.gun.isEmpty()) s.gun = metin(k, "donem");
        if (s.gun.isEmpty()) s.gun = QStringLiteral("—");
        // Anything but "aylik", a missing kind included, is shown as daily.
        s.tur = metin(k, "tur") == QStringLiteral("aylik") ? QStringLiteral("Aylık") : QStringLiteral("Günlük");
        s.zno = metin(k, "z_no");
        if (s.zno.isEmpty()) s.zno = QStringLiteral("—");
        s.kaynak = metin(k, "kaynak");
        if (s.kaynak.isEmpty()) s.kaynak = QStringLiteral("?");
        s.brut = z::kayit_brut(k);
        KdvToplayici kendi;
        // Each part goes into two collectors: one for this record's cell and one for the TOTAL
        // row, which therefore merges equal rates across records.
        for (const auto& [oran, tutar] : z::kayit_kdv_kirilimi(k)) {
            kendi.ekle(oran, tutar);
            genel.ekle(oran, tutar);
        }
        s.kdv = kendi.toplam();
        s.kdv_metni = (kendi.oranli.empty() && !kendi.oransiz_var) ? QStringLiteral("—") : kendi.metni();
        s.onayli = metin(k, "durum") == z::ONAYLI;
        if (const Json& l = fis_ortak::_al(k, "sorunlar"); l.is_array())
            for (const Json& t : l) s.sorunlar << fis_ortak::_metin(t);
        s.dip_toplam = metin(k, "gecerleme") == QStringLiteral("dip_toplam");
        // The totals cover every active record, ticked or not, so the TOTAL row can be higher than
        // what goes into the voucher; only onayli_ counts the ready ones.
        brut += s.brut;
        if (s.onayli) ++onayli_;
        satirlar_ << s;
    }
    brut_toplam_ = brut.tl();
    kdv_toplam_ = genel.toplam();
    kdv_toplam_metni_ = genel.metni();
    endResetModel();
}

QVariant ZKayitModeli::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const int c = i.column();
    // The row just past the last record is the TOTAL row. It has to be answered before satirlar_
    // is indexed below, where its row number would be out of range.
    const bool toplam = i.row() == satirlar_.size();
    const QColor ok(bicim::RENK_OK), uyari(bicim::RENK_UYARI);
    if (toplam) {
        // Neither the record number nor a check state is given here, so the TOTAL row cannot be
        // selected as a record or ticked.
        switch (rol) {
        case Qt::DisplayRole:
            switch (c) {
            case K_TARIH: return QStringLiteral("TOPLAM");
            case K_TUR: return QStringLiteral("%1 kayıt").arg(satirlar_.size());
            case K_BRUT: return bicim::para(brut_toplam_);
            case K_KDV: return kdv_toplam_metni_;
            case K_HAZIR: return QStringLiteral("%1/%2 hazır").arg(QString::number(onayli_), QString::number(satirlar_.size()));
            default: return QString();
            }
        case Qt::FontRole:
            if (c == K_TARIH || c == K_BRUT || c == K_KDV) {
                QFont f = c == K_TARIH ? bicim::kalin(10) : bicim::kod_yazitipi();
                f.setBold(true);
                return f;
            }
            return {};
        case Qt::ForegroundRole:
            if (c == K_HAZIR) return onayli_ == satirlar_.size() ? ok : uyari;
            return {};
        case Qt::ToolTipRole:
            if (c == K_KDV) return QStringLiteral("KDV toplamı: %1 TL").arg(bicim::para(kdv_toplam_));
            return {};
        case Qt::TextAlignmentRole:
            if (c == K_BRUT) return int(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        case Qt::UserRole + 1:
            if (c == K_BRUT) return brut_toplam_;
            if (c == K_KDV) return kdv_toplam_;
            return {};
        default: return {};
        }
    }
    const Satir& s = satirlar_[i.row()];
    switch (rol) {
    case Qt::DisplayRole:
        switch (c) {
        case K_TARIH: return s.gun;
        case K_TUR: return s.tur;
        case K_ZNO: return s.zno;
        case K_BRUT: return bicim::para(s.brut);
        case K_KDV: return s.kdv_metni;
        case K_KAYNAK: return s.kaynak;
        // Approval wins over problems: a ticked record with two problems reads "Hazır", an
        // unticked one with problems "İşaretli", and an unticked one without any "Bekliyor".
        case K_HAZIR: return s.onayli ? QStringLiteral("Hazır") : s.sorunlar.isEmpty() ? QStringLiteral("Bekliyor")
                                                                                      : QStringLiteral("İşaretli");
        default: return {};
        }
    case Qt::UserRole:
        if (c == K_TARIH) return s.no;
        return {};
    case Qt::UserRole + 1:
        if (c == K_BRUT) return s.brut;
        if (c == K_KDV) return s.kdv;
        return {};
    case Qt::CheckStateRole:
        if (c == K_HAZIR) return s.onayli ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::FontRole:
        if (c == K_TARIH || c == K_BRUT) return bicim::kod_yazitipi();
        return {};
    case Qt::TextAlignmentRole:
        if (c == K_BRUT) return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::ForegroundRole:
        // Tested in kuruş, so a gross that comes to zero kuruş counts as unread too, and the same
        // test picks the tooltip.
        if (c == K_BRUT && altyapi::kurus(s.brut) <= 0) return uyari;
        if (c == K_HAZIR) return s.onayli ? ok : uyari;
        return {};
    case Qt::ToolTipRole:
        if (c == K_BRUT && altyapi::kurus(s.brut) <= 0)
            return QStringLiteral("Fotoğraftan okunamadı — bu kayıt FİŞE GİRMEZ. Düzeltmek için satıra çift tıklayın; "
                                  "gerekmiyorsa 'Boş Kayıtları Sil' ile kaldırın.");
        if (c == K_HAZIR) {
            if (s.onayli)
                return s.dip_toplam ? QStringLiteral("Dip toplam doğruladı — fotoğraftaki dönem toplamı tuttuğu için elle onay "
                                                     "gerekmedi.")
                                    : QStringLiteral("Fişe hazır. Tiki kaldırırsanız fişe girmez.");
            if (!s.sorunlar.isEmpty())
                return QString(s.sorunlar.join(u'\n') +
                               QStringLiteral("\n\nYine de fişe girsin diyorsanız tikleyin — tik kullanıcı kararıdır."));
            return QStringLiteral("Henüz geçerlenmedi — tikleyin ya da 'Sorunsuzları Fişe Hazırla'.");
        }
        return {};
    default: return {};
    }
}

// Sends the record number instead of the row, because a refill sorts the rows again. The row must
// be a record's, as it is used as an index directly; until the refill the box goes on showing the
// stored approval.
bool ZKayitModeli::tiklendi(int satir, bool hazir) {
    // The model changes only through a refill: the tab writes the tick, then refills.
    Q_EMIT tik_istendi(satirlar_[satir].no, hazir);
    return false;
}

} // namespace arayuz::sekme_z
