// The Z definitions window (see diyalog_z_tanim.h).
#include "Arayuz/belge/diyalog_z_tanim.h"

#include "Altyapi/para.h"
#include "Arayuz/fatura/diyalog_fatura_kural.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/havuz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace arayuz::diyalog_z_tanim {

namespace z = cekirdek::z_akis;
using altyapi::qs;

namespace {

// Lets the user edit a company's Z definition and hands the result to `z_kural_yaz`. The
// constructor reads the chart and the stored definition, then the builder methods fill `_oranlar`,
// `_tahsilat` and `_kopru` from that definition or, when it is empty, from suggestions. Ticks and
// account choices lead to `_tazele`, which reduces the rows to flags and lets `durum_sebebi`
// decide whether saving is open. `_kaydet_tikla` reads the same rows back, so what has no row or
// field here is not written, apart from the voucher suffix carried in `_fis_eki`.
QString metin(const Json& j, const char* anahtar) { return fis_ortak::_metin(fis_ortak::_al(j, anahtar)); }

// Rates arrive as doubles from the general list, the definition and the suggestions, so they are
// matched by their `kurus` value and not with ==.
bool ayni_oran(double a, double b) { return altyapi::kurus(a) == altyapi::kurus(b); }

QLabel* baslik(const QString& t, qreal punto) {
    auto* l = new QLabel(t);
    l->setFont(bicim::kalin(punto));
    l->setWordWrap(true);
    return l;
}

// (code, name) of a definition's account map; empty without a code.
z::Hesap hesap(const Json& j) {
    // Trimmed before the test, so a code of blanks counts as no account; callers check `first` for
    // emptiness.
    const QString kod = metin(j, "kod").trimmed();
    return kod.isEmpty() ? z::Hesap{} : z::Hesap{kod, metin(j, "ad").trimmed()};
}

} // namespace

// Each rate is rounded before it is compared, so 20 and 20.001 give one row. General rates 1, 10,
// 20 with a definition listing 20 and 8 give 1, 8, 10, 20. Entries whose rate cannot be read add
// nothing, nor does a `kdv` that is not an array.
QList<double> bilinen_oranlar(const QList<double>& genel, const Json& tanim) {
    QList<double> l;
    const auto ekle = [&](double o) {
        o = altyapi::yuvarla2(o);
        if (std::none_of(l.begin(), l.end(), [&](double v) { return ayni_oran(v, o); })) l << o;
    };
    for (double o : genel) ekle(o);
    if (const Json& kdv = fis_ortak::_al(tanim, "kdv"); kdv.is_array())
        for (const Json& c : kdv)
            if (const auto o = fis_ortak::_sayi(fis_ortak::_al(c, "oran"))) ekle(*o);
    std::sort(l.begin(), l.end());
    return l;
}

// Checks in a fixed order: some rate ticked, then the accounts of the ticked rates, then the
// bridge. With 20 ticked, a sales account but no VAT account, and no bridge either, the sentence
// about 20 is returned. Accounts on an unticked row are ignored.
QString durum_sebebi(const QList<OranDurumu>& oranlar, bool kopru_var) {
    if (std::none_of(oranlar.begin(), oranlar.end(), [](const OranDurumu& o) { return o.tikli; }))
        return QStringLiteral("En az bir KDV oranı işaretlenmeli.");
    for (const OranDurumu& o : oranlar) {
        if (!o.tikli) continue;
        // The zero rate needs the sales account alone, since its VAT button is disabled. Without
        // one it falls through to the next test and gets the same sentence as the other rates.
        if (o.oran == 0.0 && o.satis) continue;
        if (!o.satis || !o.kdv)
            return QStringLiteral("%1 için satış ve KDV hesabının ikisi de seçilmeli.").arg(z::oran_metni(o.oran));
    }
    if (!kopru_var)
        return QStringLiteral("Köprü hesap seçilmedi — kırılımsız Z kayıtlarının borç ayağı bu hesaba yazılır (örn. "
                              "120.01.999 Z Raporları).");
    return {};
}

ZTanimDiyalogu::ZTanimDiyalogu(const QString& firma, QWidget* ust) : QDialog(ust), _firma(firma) {
    setWindowTitle(QStringLiteral("%1 — Z Tanımları").arg(firma));
    QList<diyalog_oneri::HesapCifti> secenekler;
    QList<z::Hesap> hamlar = z::plan_secenekleri(firma);
    for (const auto& h : hamlar) secenekler << diyalog_oneri::HesapCifti(h.first, h.second);
    const Json tanim = z::z_tanim_oku(firma);
    // An empty definition switches the builders from stored values to suggestions; the two are not
    // mixed.
    const bool tanimsiz = tanim.empty();
    _fis_eki = metin(tanim, "fis_eki");
    // The definition's own rates get rows too. A stored rate missing from the general list would
    // otherwise vanish at the next save, which writes only what the rows hold.
    const QList<double> oranlar = bilinen_oranlar(z::genel_oranlar(), tanim);
    z::HesapOnerileri oneri;
    if (tanimsiz) oneri = z::hesap_onerileri(hamlar, oranlar);

    auto* kok = new QVBoxLayout(this);
    kok->setContentsMargins(18, 14, 18, 14);
    kok->setSpacing(10);
    auto* bilgi = new QLabel(QStringLiteral(
        "Z raporundaki tutarlar KDV DAHİL okunur; her oran için net = brüt / (1+oran), KDV = brüt − net "
        "ayrıştırılır. Tahsilat kırılımı olmayan kayıtların (aylık kümülatif Z'lerin çoğu) borç ayağı KÖPRÜ hesaba "
        "yazılır."));
    bilgi->setObjectName(QStringLiteral("altbaslik"));
    bilgi->setWordWrap(true);
    kok->addWidget(bilgi);

    // Captures `secenekler` by reference, so this factory must not outlive the constructor; the
    // builders only call it and do not keep it. Every button it makes reports to `_tazele`.
    const HesapDugmesiKurucu dugme = [&](const QString& etiket, const QString& bos) {
        auto* d = new _HesapDugmesi(secenekler, etiket, this, bos);
        d->kaldirilabilir = false;  // a choice is replaced here, never cleared
        connect(d, &_HesapDugmesi::degisti, this, &ZTanimDiyalogu::_tazele);
        return d;
    };

    // Null means a definition exists. The pointer refers to a local of the constructor, so the
    // builders may read it but must not store it.
    const z::HesapOnerileri* onerisi = tanimsiz ? &oneri : nullptr;
    _oranlari_kur(kok, oranlar, tanim, onerisi, dugme);
    _tahsilati_kur(kok, tanim, onerisi, dugme);
    _alt_alanlari_kur(kok, tanim, onerisi, dugme);
    _dugmeleri_kur(kok);
    // Sets the first note and the first state of "Kaydet". It must follow the builders, because it
    // reads `_kopru`, `_not` and `_kaydet`, which they create.
    _tazele();
    // Room for an account code and a long name on each side of a rate.
    resize(std::max(sizeHint().width(), 820), sizeHint().height());
}

// The rates: a tick and the sales and VAT accounts of each, from the definition or, without one, the suggestions (`oneri`).
void ZTanimDiyalogu::_oranlari_kur(QVBoxLayout* kok, const QList<double>& oranlar, const Json& tanim, const z::HesapOnerileri* oneri, const HesapDugmesiKurucu& dugme) {
    kok->addWidget(baslik(QStringLiteral("KDV oranları — satış (600) ve hesaplanan KDV (391)"), 11));
    auto* izgara = new QGridLayout;
    izgara->setHorizontalSpacing(10);
    izgara->setVerticalSpacing(6);
    izgara->setColumnStretch(1, 1);
    izgara->setColumnStretch(2, 1);
    const Json& tanim_kdv = fis_ortak::_al(tanim, "kdv");
    for (double oran : oranlar) {
        OranSatiri s{oran, new QCheckBox(z::oran_metni(oran), this),
                     dugme(QStringLiteral("%1 satış hesabı (600)").arg(z::oran_metni(oran)), diyalog_fatura_kural::HESAP_SEC_BOS),
                     dugme(QStringLiteral("%1 hesaplanan KDV hesabı (391)").arg(z::oran_metni(oran)), diyalog_fatura_kural::HESAP_SEC_BOS)};
        if (oneri) {
            const auto it = std::find_if(oneri->kdv.begin(), oneri->kdv.end(),
                                         [&](const auto& p) { return ayni_oran(p.first, oran); });
            if (it != oneri->kdv.end()) {
                const auto& [satis, kdv] = it->second;
                if (satis) s.satis->ata(satis->first, satis->second);
                if (kdv && oran != 0.0) s.kdv->ata(kdv->first, kdv->second);
                // One suggested account is enough for the tick. A rate of 10 with only a sales
                // suggestion opens ticked, and `durum_sebebi` then asks for its VAT account before
                // saving.
                s.tik->setChecked(satis.has_value() || kdv.has_value());
            }
        } else if (tanim_kdv.is_array()) {
            for (const Json& c : tanim_kdv) {
                const auto o = fis_ortak::_sayi(fis_ortak::_al(c, "oran"));
                // The row's rate was rounded by `bilinen_oranlar` and the stored one was not,
                // hence `ayni_oran`. The first matching entry fills the row and ends the search.
                if (!o || !ayni_oran(*o, oran)) continue;
                // Ticked even when the entry lacks an account, so an incomplete stored rate shows
                // up as a reason in the note line and is not silently dropped.
                s.tik->setChecked(true);
                const auto sh = hesap(fis_ortak::_al(c, "satis"));
                const auto kh = hesap(fis_ortak::_al(c, "kdv"));
                if (!sh.first.isEmpty()) s.satis->ata(sh.first, sh.second);
                if (!kh.first.isEmpty() && oran != 0.0) s.kdv->ata(kh.first, kh.second);
                break;
            }
        }
        // Neither branch above gives the zero rate a VAT account, and disabling the button keeps
        // the user from choosing one; `durum_sebebi` counts on this exception.
        if (oran == 0.0) {
            s.kdv->bos_metin = QStringLiteral("KDV hesabı gerekmez");
            s.kdv->ata({}, {});
            s.kdv->setEnabled(false);
            s.kdv->setToolTip(QStringLiteral(
                "%0 (KDV'siz/istisna) satışta hesaplanan KDV satırı yazılmaz — hesap gerekmez."));
        }
        // Connected after the `setChecked` calls, so filling the row does not run `_tazele` while
        // `_kopru`, `_not` and `_kaydet` do not exist yet.
        connect(s.tik, &QCheckBox::toggled, this, &ZTanimDiyalogu::_tazele);
        // Read once, before the cells are added: the first `addWidget` raises `rowCount`, and
        // asking again would put the buttons on another row than their tick.
        const int r = izgara->rowCount();
        izgara->addWidget(s.tik, r, 0);
        izgara->addWidget(s.satis, r, 1);
        izgara->addWidget(s.kdv, r, 2);
        _oranlar << s;
    }
    kok->addLayout(izgara);
}

// The collection kinds and their accounts.
void ZTanimDiyalogu::_tahsilati_kur(QVBoxLayout* kok, const Json& tanim, const z::HesapOnerileri* oneri, const HesapDugmesiKurucu& dugme) {
    kok->addWidget(baslik(QStringLiteral("Tahsilat hesapları — Z raporunda kırılım varsa"), 11));
    auto* th = new QGridLayout;
    th->setHorizontalSpacing(10);
    th->setVerticalSpacing(6);
    th->setColumnStretch(1, 1);
    const Json& tanim_th = fis_ortak::_al(tanim, "tahsilat");
    for (const auto& [tur, etiket] : z::tahsilat_turleri()) {
        // A kind without a label is shown by its key.
        const QString ad = etiket.isEmpty() ? tur : etiket;
        TahsilatSatiri s{tur, ad, dugme(QStringLiteral("%1 hesabı").arg(ad), QStringLiteral("Kullanılmıyor — seçmek için tıklayın"))};
        if (oneri) {
            // Suggestions exist for these three kinds only; the button of any other kind stays
            // empty, which is allowed, as collection accounts are optional.
            const std::optional<z::Hesap>* o = tur == QStringLiteral("nakit") ? &oneri->nakit
                                               : tur == QStringLiteral("pos") ? &oneri->pos
                                               : tur == QStringLiteral("yemek") ? &oneri->yemek
                                                                                : nullptr;
            if (o && o->has_value()) s.dugme->ata((*o)->first, (*o)->second);
        } else if (tanim_th.is_array()) {
            // An entry with a blank code is passed over, so a later entry of the same kind that
            // has a code still fills the button.
            for (const Json& t : tanim_th)
                if (metin(t, "tur") == tur && !metin(t, "kod").trimmed().isEmpty()) {
                    const auto h = hesap(t);
                    s.dugme->ata(h.first, h.second);
                    break;
                }
        }
        const int r = th->rowCount();
        th->addWidget(new QLabel(ad, this), r, 0);
        th->addWidget(s.dugme, r, 1);
        _tahsilat << s;
    }
    kok->addLayout(th);
}

// The bridge account, the voucher mode and the document type.
void ZTanimDiyalogu::_alt_alanlari_kur(QVBoxLayout* kok, const Json& tanim, const z::HesapOnerileri* oneri, const HesapDugmesiKurucu& dugme) {
    auto* alt = new QGridLayout;
    alt->setHorizontalSpacing(10);
    alt->setVerticalSpacing(6);
    alt->setColumnStretch(1, 1);
    QLabel* kopru_basligi = baslik(QStringLiteral("Köprü hesap (kırılımsız kayıtlar) — ZORUNLU"), 10);
    // `baslik` turns wrapping on; here it is turned off so that the stretching account column
    // cannot squeeze this title onto several lines.
    kopru_basligi->setWordWrap(false);
    alt->addWidget(kopru_basligi, 0, 0);
    _kopru = dugme(QStringLiteral("Köprü hesap — tahsilat kırılımı olmayan Z kayıtlarının borç ayağı (örn. 120.01.999 "
                                  "Z Raporları)"),
                   diyalog_fatura_kural::HESAP_SEC_BOS);
    if (oneri) {
        if (oneri->kopru) _kopru->ata(oneri->kopru->first, oneri->kopru->second);
    } else if (const auto h = hesap(fis_ortak::_al(tanim, "kopru")); !h.first.isEmpty()) {
        _kopru->ata(h.first, h.second);
    }
    alt->addWidget(_kopru, 0, 1);
    alt->addWidget(new QLabel(QStringLiteral("Fişleme kipi"), this), 1, 0);
    _kip = new QComboBox(this);
    // The item's data, "aylik", is what gets saved; the label is only for display. With one item
    // and the box disabled, the mode cannot change here.
    _kip->addItem(KIP_METNI, QStringLiteral("aylik"));
    _kip->setEnabled(false);
    alt->addWidget(_kip, 1, 1);
    alt->addWidget(new QLabel(QStringLiteral("Belge türü"), this), 2, 0);
    _belge_turu = new QLineEdit(metin(tanim, "belge_turu"), this);
    _belge_turu->setMaxLength(8);
    _belge_turu->setPlaceholderText(
        QStringLiteral("boş = genel (MF) — Z fişlerini Velon'da ayırt etmek için ayrı tür yazabilirsiniz"));
    alt->addWidget(_belge_turu, 2, 1);
    kok->addLayout(alt);
    kok->addStretch(1);
}

// The note line and the buttons.
void ZTanimDiyalogu::_dugmeleri_kur(QVBoxLayout* kok) {
    auto* satir = new QHBoxLayout;
    _not = new QLabel(this);
    _not->setObjectName(QStringLiteral("altbaslik"));
    _not->setWordWrap(true);
    bicim::daraltilabilir({_not});
    _vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    // Dialog buttons are auto-default in Qt. Turned off here and on "Kaydet", so Enter in the
    // document type field presses neither.
    _vazgec->setAutoDefault(false);
    _kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    _kaydet->setObjectName(QStringLiteral("birincil"));
    _kaydet->setAutoDefault(false);
    satir->addWidget(_not, 1);
    satir->addWidget(_vazgec);
    satir->addWidget(_kaydet);
    kok->addLayout(satir);
    connect(_vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(_kaydet, &QPushButton::clicked, this, [this] { _kaydet_tikla(); });
}

// An account counts as chosen when its code is not empty. The same sentence drives both widgets:
// an empty one clears the note and enables "Kaydet".
void ZTanimDiyalogu::_tazele() {
    QList<OranDurumu> d;
    for (const OranSatiri& s : _oranlar)
        d << OranDurumu{s.oran, s.tik->isChecked(), !s.satis->secim.first.isEmpty(), !s.kdv->secim.first.isEmpty()};
    const QString sebep = durum_sebebi(d, !_kopru->secim.first.isEmpty());
    _not->setText(sebep);
    _kaydet->setEnabled(sebep.isEmpty());
}

// Only ticked rates are collected, so unticking one removes it from the definition even if its
// accounts are still shown. Collection kinds without an account are left out in the same way.
void ZTanimDiyalogu::_kaydet_tikla() {
    QList<z::OranCifti> ciftler;
    for (const OranSatiri& s : _oranlar)
        if (s.tik->isChecked())
            ciftler << z::OranCifti{s.oran, {s.satis->secim.first, s.satis->secim.second},
                                    {s.kdv->secim.first, s.kdv->secim.second}};
    QList<std::pair<QString, z::Hesap>> tahsilat;
    for (const TahsilatSatiri& s : _tahsilat)
        if (!s.dugme->secim.first.isEmpty()) tahsilat.append({s.tur, {s.dugme->secim.first, s.dugme->secim.second}});
    // When the core refuses a value, the assignment does not happen: `kural_yolu` keeps its old
    // value, the sentence goes to the note line and the window stays open with the input intact.
    // `accept` is reached only after a successful write.
    try {
        // The stored voucher suffix goes back unchanged, or the voucher numbers would change.
        kural_yolu = z::z_kural_yaz(_firma, ciftler, tahsilat, {_kopru->secim.first, _kopru->secim.second},
                                    _kip->currentData().toString(), _belge_turu->text(), _fis_eki);
    } catch (const cekirdek::DegerHatasi& e) {
        _not->setText(cekirdek::hata_metni::kullanici_cumlesi(e, {}, false));
        return;
    }
    accept();
}

} // namespace arayuz::diyalog_z_tanim
