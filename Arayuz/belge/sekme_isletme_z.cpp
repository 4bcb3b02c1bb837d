// The business-ledger Z input tab (see sekme_isletme.h): layout, records, state rule, ticks,
// deletions; the CSV half (production, lines, summary, archive) is in sekme_isletme_z_csv.cpp.
#include "Arayuz/belge/sekme_isletme.h"

#include "Arayuz/belge/diyalog_z_onay.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/kayan_govde.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/ortak/parca_gecmis.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Fis_Ortak/havuz.h"

#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace arayuz::sekme_isletme {

namespace z = cekirdek::z_akis;
namespace iz = cekirdek::isletme_z;
namespace og = cekirdek::isletme_ogren;

namespace {

QString metin(const Json& j, const char* a) { return fis_ortak::_metin(fis_ortak::_al(j, a)); }

// Reads a number that may be stored as a JSON number or as text. A decimal comma is turned into a
// point first, so "12,50" gives 12.5; a missing, unreadable or otherwise typed value gives 0 and
// never throws.
double sayi(const Json& v) {
    try {
        if (v.is_number()) return v.get<double>();
        if (v.is_string()) {
            bool ok = false;
            const double d = QString::fromStdString(v.get<std::string>()).trimmed().replace(u',', u'.').toDouble(&ok);
            return ok ? d : 0;
        }
    } catch (...) {
    }
    return 0;
}

const QString HAZIR_IPUCU =
    QStringLiteral("İşaretli kayıtlar CSV'ye girer.\n⚠ Tik SEÇİM DEĞİLDİR — silmek için satıra tıklayın.");
const QString KIRILIMSIZ_IPUCU =
    QStringLiteral("KDV kırılımı boş — bu kayıt CSV'ye GİRMEZ. 'Boş Kayıtları Sil' ile temizleyebilir ya da satıra "
                   "çift tıklayıp değerleri elle girebilirsiniz.");

// A notice strip folded to one line above a table, its whole text in the tooltip.
QLabel* _katli_serit(QWidget* ust) {
    auto* e = new bicim::EtiketDar({}, ust);
    // Plain text keeps characters such as "<" in a notice from being read as markup.
    e->setTextFormat(Qt::PlainText);
    e->setProperty("katli_serit", true);
    return e;
}

} // namespace

// ---- State rule ----

ZDurum z_durumu(const ZGirdi& g) {
    // Derives all texts and button states from the given numbers alone, without touching a widget
    // or a file. _girdiler() collects the input and _durumu_kur() applies the answer.
    ZDurum d;
    const QString tanim = QStringLiteral("%1 · %2").arg(g.alt_tur, g.kod);
    // The cases go from the earliest missing step to the latest: template definition, records,
    // ready ticks. A missing definition comes first because it blocks production even when records
    // are already ticked.
    if (!g.tanim_tam()) {
        d.durum_satiri = (g.ogrenme.isEmpty() ? QString() : g.ogrenme + QStringLiteral(" — ")) +
                         QStringLiteral("Sıradaki adım: 'Velon'dan Öğren' (firmanın Velon'daki girişleri öğrenilir) ya "
                                        "da 'Şablon Tanımı…' — KAYIT ALT TÜRÜ ve FAALİYET KODU bilinmeden CSV üretilemez.");
    } else if (g.kayit == 0) {
        d.durum_satiri = QStringLiteral("Şablon tanımı hazır (%1). Sıradaki adım: 'Fotoğraf Ekle…' ile Z raporunu okutun.")
                             .arg(tanim);
    } else if (g.hazir == 0) {
        d.durum_satiri = QStringLiteral("%1 kayıt var, hiçbiri fişe hazır değil — HAZIR sütununu işaretleyin ya da "
                                        "'Sorunsuzları Hazırla' deyin.")
                             .arg(g.kayit);
    } else {
        // Additions for the normal case. With 12 records, 10 ready and 2 empty, the line reads "12
        // kayıttan 10 tanesi hazır", then the definition in brackets, then the warning about the 2
        // empty ones, then the learning state.
        QString ek;
        if (g.bos > 0)
            ek += QStringLiteral("  ·  ⚠ %1 kayıt BOŞ (0,00) — CSV'ye girmez, 'Boş Kayıtları Sil' ile temizleyebilirsiniz.")
                      .arg(g.bos);
        if (!g.ogrenme.isEmpty()) ek += QStringLiteral("  ·  ") + g.ogrenme;
        // The two free texts go into one arg() call, which replaces both places at once; chained
        // calls would also replace a "%4" that happened to stand inside the first text.
        d.durum_satiri = QStringLiteral("%1 kayıttan %2 tanesi hazır (%3).%4").arg(g.kayit).arg(g.hazir).arg(tanim, ek);
    }
    // Producing and archiving share one condition: a complete definition and at least one ready
    // record.
    d.uret = d.gecmise = g.tanim_tam() && g.hazir > 0;
    d.kayit_dugmeleri = g.kayit > 0;
    const KayitDugmeMetinleri m = kayit_dugme_metinleri(g.kayit, g.hazir, g.secili);
    d.kayit_sil = m.kayit_sil;
    d.hepsi_tikli = m.hepsi_tikli;
    d.tumu_tikle = m.tumu_tikle;
    d.tumunu_sil = m.tumunu_sil;
    d.bos_sil = g.bos > 0;
    d.bos_sil_metni = g.bos > 0 ? QStringLiteral("Boş Kayıtları Sil (%1)").arg(g.bos) : QStringLiteral("Boş Kayıtları Sil");
    // A new report can be started while there is anything to put away, be it records or only a
    // result.
    d.yeni = g.kayit > 0 || g.sonuc;
    // A result in memory is not enough for the file buttons; the CSV must also still be on disk.
    d.dosya = g.sonuc && g.dosya;
    d.ogrenilen = !g.ogrenme.isEmpty();
    // The Velon button is stressed only while records remain in the work area, so an existing CSV
    // without records leaves it plain.
    d.velon_birincil = d.dosya && g.kayit > 0;
    if (d.dosya) {
        d.sonuc_satiri = QStringLiteral("%1%2 satır · brüt %3 · KDV %4 · kredili %5   —   %6")
                             .arg(g.kayittan ? QStringLiteral("Kayıtlı sonuç · ") : QString())
                             .arg(g.satir)
                             .arg(bicim::para(g.brut), bicim::para(g.kdv), bicim::para(g.kredili),
                                  sonuc_sonu(g.aktarim_notu, g.kayit));
    } else {
        d.sonuc_satiri = CSV_YOK;
    }
    return d;
}

// ---- Records model ----

ZGirisModeli::ZGirisModeli(QObject* ust)
    : SatirliKayitTablosu({QStringLiteral("HAZIR"), QStringLiteral("TARİH"), QStringLiteral("Z NO"),
                           QStringLiteral("TÜR"), QStringLiteral("KDV ORANLARI"), QStringLiteral("BRÜT"),
                           QStringLiteral("KDV"), QStringLiteral("KREDİ KARTI")},
                          K_HAZIR, true, ust) {}

// Rebuilds every row and the totals from the records in one model reset. The display texts are
// prepared here, so data() only has to pick them, and the totals are summed in the same pass as
// the rows they describe.
void ZGirisModeli::doldur(const QList<Json>& kayitlar) {
    beginResetModel();
    satirlar_.clear();
    brut_ = kdv_ = kart_ = 0;
    hazir_ = 0;
    for (const Json& k : kayitlar) {
        Satir s;
        s.no = int(sayi(fis_ortak::_al(k, "no")));
        // Only "onayli", in upper or lower case, counts as ready; a record with another state or
        // none stays unticked.
        s.onayli = metin(k, "durum").toLower() == QStringLiteral("onayli");
        const QString t = iz::tarih_metni(k);
        s.tarih = t.isEmpty() ? QStringLiteral("—") : t;
        const QString zn = metin(k, "z_no");
        s.zno = zn.isEmpty() ? QStringLiteral("—") : zn;
        // Monthly is the marked case; a missing or unknown type is shown as daily.
        s.tur = metin(k, "tur") == QStringLiteral("aylik") ? QStringLiteral("Aylık") : QStringLiteral("Günlük");
        QStringList oranlar;
        const Json& kdv = fis_ortak::_al(k, "kdv");
        if (kdv.is_array())
            for (const Json& e : kdv) {
                const Json& o = fis_ortak::_al(e, "oran");
                std::optional<double> oran;
                // The rate is parsed only from a number or a text. For anything else it stays
                // empty, and oran_metni() gets no value; the entry still counts as part of the
                // breakdown.
                if (o.is_number() || o.is_string()) oran = og::oran_coz(o);
                oranlar << QStringLiteral("%") + iz::oran_metni(oran);
            }
        // True when the record has no VAT list or an empty one. It drives the placeholder text,
        // the warning colour and the tooltip in the rate column.
        s.kirilimsiz = oranlar.isEmpty();
        s.oran = s.kirilimsiz ? QStringLiteral("— kırılım yok") : oranlar.join(QStringLiteral(" · "));
        s.brut = z::kayit_brut(k);
        s.kdv = z::kayit_kdv(k);
        const Json& th = fis_ortak::_al(k, "tahsilat");
        // Only payments of type "pos" count as card takings: entries of 100 pos, 50 of another
        // type and 20 pos give 120.
        if (th.is_array())
            for (const Json& e : th)
                if (metin(e, "tur") == QStringLiteral("pos")) s.kart += sayi(fis_ortak::_al(e, "tutar"));
        brut_ += s.brut;
        kdv_ += s.kdv;
        kart_ += s.kart;
        hazir_ += s.onayli ? 1 : 0;
        satirlar_ << s;
    }
    endResetModel();
}

QVariant ZGirisModeli::data(const QModelIndex& i, int rol) const {
    if (!i.isValid()) return {};
    const int c = i.column();
    const bool para_sut = c == K_BRUT || c == K_KDV || c == K_KART;
    // The row after the last record is the total row. It has no entry in satirlar_, so it must be
    // answered completely here, before the list is indexed below.
    if (i.row() == satirlar_.size()) {  // TOTAL
        const int n = int(satirlar_.size());
        if (rol == Qt::DisplayRole) {
            switch (c) {
            // With 5 records of which 3 are ticked this shows "3/5 hazır"; the colour further down
            // turns to the good one only when both numbers are equal.
            case K_HAZIR: return QStringLiteral("%1/%2 hazır").arg(hazir_).arg(n);
            case K_TARIH: return QStringLiteral("TOPLAM");
            case K_TUR: return QStringLiteral("%1 kayıt").arg(n);
            case K_BRUT: return bicim::para(brut_);
            case K_KDV: return bicim::para(kdv_);
            case K_KART: return bicim::para(kart_);
            default: return QString();
            }
        }
        if (rol == Qt::FontRole && (c == K_TARIH || para_sut)) {
            QFont f = para_sut ? bicim::kod_yazitipi() : QFont();
            f.setBold(true);
            f.setPointSizeF(10);
            return f;
        }
        if (rol == Qt::ForegroundRole && c == K_HAZIR)
            return QColor(hazir_ == n ? bicim::RENK_OK : bicim::RENK_UYARI);
        if (rol == Qt::TextAlignmentRole && para_sut) return int(Qt::AlignRight | Qt::AlignVCenter);
        // This role gives the bare number behind a formatted amount, both here and for the record
        // rows, so that a reader need not parse the displayed text.
        if (rol == Qt::UserRole + 1 && para_sut) return c == K_BRUT ? brut_ : c == K_KDV ? kdv_ : kart_;
        return {};
    }
    const Satir& s = satirlar_[i.row()];
    switch (rol) {
    case Qt::DisplayRole:
        switch (c) {
        case K_TARIH: return s.tarih;
        case K_ZNO: return s.zno;
        case K_TUR: return s.tur;
        case K_ORAN: return s.oran;
        case K_BRUT: return bicim::para(s.brut);
        case K_KDV: return bicim::para(s.kdv);
        // No card payment shows as a dash instead of a zero amount.
        case K_KART: return s.kart == 0 ? QStringLiteral("—") : bicim::para(s.kart);
        default: return QString();
        }
    case Qt::CheckStateRole:
        if (c == K_HAZIR) return s.onayli ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::UserRole:
        // The record number travels with the tick column only; other columns answer this role with
        // an empty value.
        if (c == K_HAZIR) return s.no;
        return {};
    case Qt::UserRole + 1:
        if (para_sut) return c == K_BRUT ? s.brut : c == K_KDV ? s.kdv : s.kart;
        return {};
    case Qt::ToolTipRole:
        if (c == K_HAZIR) return HAZIR_IPUCU;
        if (c == K_ORAN && s.kirilimsiz) return KIRILIMSIZ_IPUCU;
        return {};
    case Qt::ForegroundRole:
        // Two things are coloured as a warning: a missing VAT breakdown and a gross of exactly
        // zero.
        if ((c == K_ORAN && s.kirilimsiz) || (c == K_BRUT && s.brut == 0)) return QColor(bicim::RENK_UYARI);
        return {};
    case Qt::FontRole:
    case Qt::TextAlignmentRole: return para_sut ? tutar_rolu(rol) : QVariant();
    default: return {};
    }
}

// Asks for the change instead of making it: the row keeps its old state until _hazir_degisti() has
// written the record and the model is refilled. The row must be a record row, since it indexes
// satirlar_ directly.
bool ZGirisModeli::tiklendi(int satir, bool hazir) {
    Q_EMIT tik_istendi(satirlar_[satir].no, hazir);
    return true;
}

// ---- CSV lines model ----

const QStringList& CsvSatirModeli::SUTUNLAR() {
    // These texts are both the headings and the keys by which data() looks a cell up, so they must
    // match the keys of the produced rows. The tab's constructor also relies on there being eight,
    // with the description at index 2.
    static const QStringList s{QStringLiteral("EVRAK TARİHİ"), QStringLiteral("EVRAK NO"),   QStringLiteral("AÇIKLAMA"),
                               QStringLiteral("KDV ORANI"),    QStringLiteral("TUTAR"),      QStringLiteral("KDV TUTARI"),
                               QStringLiteral("TOPLAM TUTAR"), QStringLiteral("KREDİLİ TUTAR")};
    return s;
}
// The Z tab uses this form with the fixed headings; the expenses model passes its own through the
// other one.
void CsvSatirModeli::doldur(const QList<iz::CsvSatiri>& satirlar) { doldur(satirlar, SUTUNLAR()); }
void CsvSatirModeli::doldur(const QList<iz::CsvSatiri>& satirlar, const QStringList& basliklar) {
    // Rows and headings change inside one reset, so that no view sees the new rows with the old
    // columns.
    beginResetModel();
    satirlar_ = satirlar;
    basliklar_ = basliklar;
    endResetModel();
}
// A valid parent is a cell, and cells have no children in this flat table, hence 0.
int CsvSatirModeli::rowCount(const QModelIndex& ust) const { return ust.isValid() ? 0 : int(satirlar_.size()); }
int CsvSatirModeli::columnCount(const QModelIndex& ust) const { return ust.isValid() ? 0 : int(basliklar_.size()); }
QVariant CsvSatirModeli::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || rol != Qt::DisplayRole || i.row() >= satirlar_.size() || i.column() >= basliklar_.size()) return {};
    return satirlar_[i.row()].value(basliklar_[i.column()]);
}
QVariant CsvSatirModeli::headerData(int b, Qt::Orientation yon, int rol) const {
    return kayit_tablosu::yatay_baslik(basliklar_, b, yon, rol);
}

// ---- The tab ----

SekmeZGirisi::SekmeZGirisi(QWidget* ust)
    : _IsletmeSekmesi(QStringLiteral("sekme_z_girisi"), QStringLiteral("Z Raporu Girişi"),
                      QStringLiteral("Yazarkasa hasılatı Velon'nın Hızlı Fiş ekranına CSV ile aktarılır. Fotoğraf okuma, "
                                     "mükerrer önleme ve dip toplam denetimi bilanço Z modülüyle AYNIDIR; çıktı farklıdır "
                                     "(hesap kodu yerine kayıt alt türü + faaliyet kodu)."),
                      QStringLiteral("Z raporlarını Velon Hızlı Fiş CSV'sine çevirir."), ust) {
    dugme_tanim = _dugme(QStringLiteral("Şablon Tanımı…"),
                        QStringLiteral("Velon'daki KAYIT ALT TÜRÜ ve FAALİYET KODU — CSV'nin her satırına bunlar yazılır."),
                        this);
    dugme_foto = _dugme(QStringLiteral("Fotoğraf Ekle…"),
                       QStringLiteral("Z raporu fotoğrafını okutur; okunan değerler ONAY penceresinde gösterilir. ZIP/RAR "
                                      "arşivi seçilirse içindeki bütün fotoğraflar topluca okunur. Aynı belge ikinci kez "
                                      "eklenmez."),
                       this);
    dugme_uret = _dugme(QStringLiteral("Hızlı Fiş CSV'si Üret"), {}, this, QStringLiteral("birincil"));
    dugme_gecmise = _dugme(QStringLiteral("Geçmişe Al"),
                          QStringLiteral("Dönemi kapatır: CSV'ye giren kayıtlar çalışma listesinden düşer ve GEÇMİŞ "
                                         "sekmesine geçer. Hiçbir dosya silinmez."),
                          this);
    dugme_yeni = _dugme(QStringLiteral("Yeni Z Raporu"),
                       QStringLiteral("Çalışma alanını sonraki döneme hazırlar. Kayıtlar duruyorsa ne yapılacağı SORULUR — "
                                      "hiçbir şey sessizce silinmez."),
                       this);
    _ust_kur({dugme_tanim, dugme_foto, dugme_uret, dugme_gecmise, dugme_yeni});

    // "Z KAYITLARI"
    QVBoxLayout* ky = nullptr;
    // _sayfa() hands back the page and sets the layout pointer passed to it, which is why that
    // pointer can be used right after this call.
    QWidget* kayit_sayfasi = _sayfa(ky);
    dugme_isaretli = _dugme(QStringLiteral("İşaretli Kayıtları Aç…"),
                           QStringLiteral("Sorunlu ya da henüz hazır işaretlenmemiş kayıtları ONAY penceresinde açar "
                                          "(fotoğrafla yan yana, değerler düzeltilebilir)."),
                           kayit_sayfasi);
    dugme_sorunsuz = _dugme(QStringLiteral("Sorunsuzları Hazırla"),
                           QStringLiteral("Otomatik kontrolden geçen kayıtları fişe hazır işaretler."), kayit_sayfasi);
    dugme_tumu_tikle = _dugme(QStringLiteral("Tümünü Tikle"),
                             QStringLiteral("Bütün kayıtları fişe hazır işaretler — sorunlu olanlar dahil (tik sizin "
                                            "kararınızdır)."),
                             kayit_sayfasi);
    dugme_kayit_sil = _dugme(QStringLiteral("Kaydı Sil"),
                            QStringLiteral("Seçili SATIRLARI siler. ⚠ HAZIR tiki seçim değildir — satırın üzerine tıklayarak "
                                           "seçin (Ctrl ile çoklu seçim)."),
                            kayit_sayfasi, QStringLiteral("tehlikeli"));
    dugme_hepsini_sil = _dugme(QStringLiteral("Tüm Kayıtları Sil"),
                              QStringLiteral("Çalışma alanındaki BÜTÜN Z kayıtlarını (ve onlardan üretilmiş CSV'yi) siler. "
                                             "Geçmiş'e alınmış dönemlere dokunmaz."),
                              kayit_sayfasi, QStringLiteral("tehlikeli"));
    dugme_bos_sil = _dugme(QStringLiteral("Boş Kayıtları Sil"),
                          QStringLiteral("Brütü 0,00 okunan kayıtları toplu siler — onlar CSV'ye zaten girmez ve dip toplam "
                                         "karşılaştırmasını bozar."),
                          kayit_sayfasi, QStringLiteral("tehlikeli"));
    ky->addWidget(new bicim::SaranDugmeler({dugme_isaretli, dugme_sorunsuz, dugme_tumu_tikle, dugme_kayit_sil,
                                            dugme_hepsini_sil, dugme_bos_sil},
                                           kayit_sayfasi));
    // The printed-total strip stays one line above the records, its whole text in the tooltip.
    dip_seridi = _katli_serit(kayit_sayfasi);
    // Both strips start hidden; _dip_seridini_yaz() shows them once there is a printed total to
    // compare with.
    dip_seridi->hide();
    ky->addWidget(dip_seridi);
    model = new ZGirisModeli(this);
    tablo = new QTableView(kayit_sayfasi);
    // Setting the model gives the view a new selection model, so the selectionChanged connection
    // at the end of the constructor has to come after this line.
    tablo->setModel(model);
    _satir_listesi(tablo);
    for (int c = 0; c < 8; ++c)
        tablo->horizontalHeader()->setSectionResizeMode(c, c == K_ORAN ? QHeaderView::Interactive
                                                                       : QHeaderView::ResizeToContents);
    // The rates keep the width of three of them; on a narrow tab the table scrolls sideways.
    bicim::esnek_sutun(tablo, K_ORAN, tablo->fontMetrics().horizontalAdvance(QStringLiteral("%20 · %10 · %1")) + 24);
    bicim::kaydirmali_daralt({tablo});
    bicim::satir_tabani(tablo, {ust_alan}, 4, 8, this);
    ky->addWidget(tablo, 1);
    // This page must stay the first one, because _hepsini_sil() returns to the records by
    // selecting index 0.
    sayfalar->addTab(kayit_sayfasi, QStringLiteral("Z KAYITLARI"));

    // "HIZLI FİŞ SATIRLARI"
    QVBoxLayout* sy = nullptr;
    QWidget* satir_sayfasi = _sayfa(sy);
    satir_notu = _sarili(QStringLiteral("altbaslik"), satir_sayfasi);
    sy->addWidget(satir_notu);
    satir_modeli = new CsvSatirModeli(this);
    tablo_satirlar = new QTableView(satir_sayfasi);
    tablo_satirlar->setModel(satir_modeli);
    tablo_satirlar->verticalHeader()->hide();
    // Sorting stays off so that the rows are seen in the order the model holds them.
    tablo_satirlar->setSortingEnabled(false);
    tablo_satirlar->setAlternatingRowColors(true);
    tablo_satirlar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Index 2 is the description in CsvSatirModeli::SUTUNLAR(); it takes the spare width while the
    // other columns fit their contents.
    for (int c = 0; c < 8; ++c)
        tablo_satirlar->horizontalHeader()->setSectionResizeMode(c, c == 2 ? QHeaderView::Stretch
                                                                           : QHeaderView::ResizeToContents);
    bicim::kaydirmali_daralt({tablo_satirlar});
    sy->addWidget(tablo_satirlar, 1);
    sayfalar->addTab(satir_sayfasi, QStringLiteral("HIZLI FİŞ SATIRLARI"));

    // "ÖZET"
    QVBoxLayout* oy = nullptr;
    QWidget* ozet_sayfasi = _sayfa(oy);
    dip_seridi_ozet = _katli_serit(ozet_sayfasi);
    dip_seridi_ozet->hide();
    oy->addWidget(dip_seridi_ozet);
    ozet_notu = _sarili(QStringLiteral("altbaslik"), ozet_sayfasi);
    oy->addWidget(ozet_notu);
    // The two distributions side by side: each keeps the page's whole height for its rows; the
    // first column stretches, the amounts keep their whole width.
    auto* yan = new QHBoxLayout;
    yan->setSpacing(12);
    oy->addLayout(yan, 1);
    // Builds one titled table of the summary page and adds it to the row of tables. It captures
    // the page and the row by reference and is used only inside this constructor.
    const auto tablo_kur = [&](const QStringList& basliklar, const QString& baslik) {
        auto* sutun = new QVBoxLayout;
        auto* b = new QLabel(baslik, ozet_sayfasi);
        b->setFont(bicim::kalin(10));
        sutun->addWidget(b);
        auto* t = new QTableWidget(0, int(basliklar.size()), ozet_sayfasi);
        t->setHorizontalHeaderLabels(basliklar);
        t->verticalHeader()->hide();
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The mode for all columns is set first and the first column's own mode after it; the
        // other way round the general call would overwrite the exception.
        t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        // The first column keeps its longest name ("GENEL TOPLAM", "Kredi Kartı") and takes
        // the width left; on a narrow page the table scrolls sideways.
        t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
        bicim::esnek_sutun(t, 0, QFontMetrics(bicim::kalin(10)).horizontalAdvance(QStringLiteral("GENEL TOPLAM")) + 24);
        bicim::kaydirmali_daralt({t});
        // Three rows at least: on a short screen the tab's foot (the CSV buttons and the result
        // line) stays in sight without the module area scrolling round the page.
        bicim::satir_tabani(t, {ust_alan}, 3, 8, this);
        sutun->addWidget(t, 1);
        // The number of columns is the stretch factor: with four and two columns the VAT table
        // gets two shares of the width for each share of the payment table.
        yan->addLayout(sutun, int(basliklar.size()));
        return t;
    };
    tablo_kdv = tablo_kur({QStringLiteral("ORAN"), QStringLiteral("MATRAH (NET)"), QStringLiteral("KDV"),
                           QStringLiteral("TOPLAM (KDV DAHİL)")},
                          QStringLiteral("KDV ORANINA GÖRE DAĞILIM"));
    tablo_tahsilat = tablo_kur({QStringLiteral("TÜR"), QStringLiteral("TUTAR")}, QStringLiteral("TAHSİLAT DAĞILIMI"));
    kredili_etiketi = _sarili(QStringLiteral("bilgi"), ozet_sayfasi);
    oy->addWidget(kredili_etiketi);
    sayfalar->addTab(ozet_sayfasi, QStringLiteral("ÖZET"));

    // "GEÇMİŞ", then the bottom strip and result line.
    _gecmis_ve_sonuc_kur(iz::MODUL,
                         QStringLiteral("Geçmişe alınan Z dönemleri burada durur ve ÇALIŞMA LİSTESİNDE GÖZÜKMEZ. 'Çalışma "
                                        "Alanına Geri Al' kayıtları geri getirir — hiçbir dosya silinmez."));

    // Connections wait until all pages and the bottom strip are built, because they need the
    // table's selection model and buttons that must already exist, such as dugme_csv_sil.
    connect(dugme_tanim, &QPushButton::clicked, this, [this] { tanimi_ac(); });
    connect(dugme_foto, &QPushButton::clicked, this, [this] { _foto_ekle(); });
    connect(dugme_uret, &QPushButton::clicked, this, [this] { _uret(); });
    connect(dugme_gecmise, &QPushButton::clicked, this, [this] { _gecmise_al(); });
    connect(dugme_yeni, &QPushButton::clicked, this, [this] { _yeni_rapor(); });
    connect(dugme_isaretli, &QPushButton::clicked, this, [this] { _isaretlileri_ac(); });
    connect(dugme_sorunsuz, &QPushButton::clicked, this, [this] { _sorunsuzlari_hazirla(); });
    connect(dugme_tumu_tikle, &QPushButton::clicked, this, [this] { _tumunu_tikle(); });
    connect(dugme_kayit_sil, &QPushButton::clicked, this, [this] { _secilenleri_sil(); });
    connect(dugme_hepsini_sil, &QPushButton::clicked, this, [this] { _hepsini_sil(); });
    connect(dugme_bos_sil, &QPushButton::clicked, this, [this] { _bos_kayitlari_sil(); });
    connect(dugme_csv_sil, &QPushButton::clicked, this, [this] { _csv_sil(); });
    connect(model, &ZGirisModeli::tik_istendi, this, [this](int no, bool h) { _hazir_degisti(no, h); });
    connect(tablo, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { _satira_cift_tik(i); });
    connect(tablo->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { _sil_etiketi(); });

    // Brings the empty tab into a defined state; as long as no firm is set, _durumu_kur() just
    // disables the buttons that depend on one.
    _satirlari_doldur();
    _durumu_kur();
}

// Switches the tab to a firm. The result is settled before the summary and the state line are
// written, since both describe it.
void SekmeZGirisi::goster(const cekirdek::firma::Firma& f) {
    // The old key has to be read before the base class takes over the new firm, otherwise the
    // comparison below could never see a change.
    const QString onceki = anahtar();
    _IsletmeSekmesi::goster(f);
    if (onceki != f.ad) {
        // A result belongs to one firm, so it is dropped on a change. Showing the same firm again
        // keeps the result in memory.
        sonuc.reset();
        _satirlari_doldur();
    }
    gecmis->yenile(f.ad);
    _kayitlari_doldur();
    // The stored summary is only a fallback for when no result is in memory. An empty path in it
    // means there is nothing stored to show, and a failed read leaves the tab without a result.
    if (!sonuc) {
        try {
            iz::HizliFisSonucu S = iz::kayitli_ozet(f.ad);
            if (!S.yol.isEmpty()) {
                sonuc = S;
                _satirlari_doldur();
            }
        } catch (...) {
        }
    }
    _ozeti_doldur();
    _durumu_kur();
}

// Common end of choosing and dropping files. It only asks for the reading; the answer comes back
// later through z_okuma_sonucu().
void SekmeZGirisi::foto_birakildi(const QStringList& yollar) {
    if (firma && !yollar.isEmpty()) Q_EMIT okuma_istendi(firma->ad, yollar);
}

void SekmeZGirisi::_foto_ekle() {
    // The next step runs at once if the gate lets it through; otherwise the same step has been
    // handed to the gate as a callback.
    if (_ogrenme_kapisi([this] { _foto_sec(); })) _foto_sec();
}

void SekmeZGirisi::_foto_sec() {
    const QString baslik = QStringLiteral("Z raporu fotoğrafları (ZIP/RAR da seçilebilir)");
    const QString suzgec = GORSEL_UZANTILARI + QStringLiteral(";;Tüm dosyalar (*)");
    const QStringList yollar = dosyalari_sec(this, baslik, QString(), suzgec);
    if (!yollar.isEmpty()) foto_birakildi(yollar);
}

// Takes the outcome of a reading. The lists are refreshed in any case; the approval window opens
// only if the value really holds a reading result and a firm is set.
void SekmeZGirisi::z_okuma_sonucu(const QVariant& S) {
    son_okuma = S;
    _kayitlari_doldur();
    _ozeti_doldur();
    _durumu_kur();
    if (!S.canConvert<z::ZOkumaSonucu>() || !firma) return;
    // Only numbers still in the work area (a stale result names none).
    QSet<int> var;
    try {
        for (const Json& k : z::aktif_kayitlar(firma->ad)) var.insert(int(sayi(fis_ortak::_al(k, "no"))));
    } catch (...) {
    }
    QList<int> nolar;
    // If the reading added 4 and 5 but only 5 and 6 are active, just 5 is opened. The order of the
    // reading is kept, and with nothing left onay_ac() returns without a window.
    for (int n : S.value<z::ZOkumaSonucu>().eklenen)
        if (var.contains(n)) nolar << n;
    onay_ac(nolar);
}

// Opens the approval window for the given records and waits until it closes. The tab is refreshed
// only if the window reports a change.
void SekmeZGirisi::onay_ac(const QList<int>& nolar) {
    if (!firma || nolar.isEmpty()) return;
    diyalog_z_onay::ZOnayDiyalogu d(firma->ad, nolar, this);
    modal::ac(d);
    if (d.degisti) {
        _kayitlari_doldur();
        _ozeti_doldur();
        _durumu_kur();
        Q_EMIT degisti();
    }
    // Stands outside the change test, since production can be asked for without editing a value.
    // It comes last so that it starts from refreshed lists.
    if (d.uret_istendi) _uret();
}

void SekmeZGirisi::_ogrenme_sonrasi(const QString& mesaj) {
    _IsletmeSekmesi::_ogrenme_sonrasi(mesaj);
    // _durumu_kur() rewrites the note label, so the learning message is put on it afterwards.
    _durumu_kur();
    _notun_ustune(mesaj);
}

void SekmeZGirisi::_isaretlileri_ac() {
    if (!firma) return;
    QList<int> nolar;
    try {
        for (const Json& k : z::aktif_kayitlar(firma->ad)) {
            const Json& s = fis_ortak::_al(k, "sorunlar");
            // Either reason is enough: a record not yet ticked, or one with a non-empty problem
            // list. A ticked record that still has problems is therefore opened again.
            if (metin(k, "durum").toLower() != QStringLiteral("onayli") || (s.is_array() && !s.empty()))
                nolar << int(sayi(fis_ortak::_al(k, "no")));
        }
    } catch (...) {
    }
    if (nolar.isEmpty()) {
        Q_EMIT bilgi(QStringLiteral("İşaretli kayıt yok — hepsi fişe hazır."));
        return;
    }
    onay_ac(nolar);
}

void SekmeZGirisi::_satira_cift_tik(const QModelIndex& i) {
    // A row for which the model knows no record number opens nothing.
    if (const auto n = model->no(i.row())) onay_ac({*n});
}

void SekmeZGirisi::_kayitlari_doldur() {
    if (!firma) return;
    // Set while the model is rebuilt, so that _hazir_degisti() does not take a tick signalled
    // meanwhile for one made by the user and write it back.
    _kayit_doldurma = true;
    QList<Json> kayitlar;
    try {
        kayitlar = z::aktif_kayitlar(firma->ad);
    } catch (...) {
    }
    model->doldur(kayitlar);
    // An empty table has to say why it is empty. Records moved to the history, no records at all,
    // and a history that cannot be read each get their own text, so that archived records are not
    // taken for lost.
    if (kayitlar.isEmpty()) {
        QString not_;
        try {
            const int n = int(iz::gecmis_listesi(firma->ad).size());
            not_ = n > 0 ? QStringLiteral("Bu firmanın Z kayıtları GEÇMİŞ'e alınmış (%1 dönem) — GEÇMİŞ sekmesinden geri "
                                          "alabilirsiniz.")
                               .arg(n)
                         : QStringLiteral("Henüz Z kaydı yok — 'Fotoğraf Ekle…' ile başlayın.");
        } catch (...) {
            not_ = QStringLiteral("Geçmiş listesi OKUNAMADI (dosya açık ya da bozuk olabilir) — kayıtlarınız Geçmiş'te "
                                  "duruyor olabilir, kaybolduğu anlamına gelmez.");
        }
        bicim::bos_tablo_notu(tablo, not_);
    } else {
        // Clears the note left from an earlier empty state.
        bicim::bos_tablo_notu(tablo, QString());
    }
    _kayit_doldurma = false;
    // The comparison depends on the records, so the strips are rewritten after every refill.
    _dip_seridini_yaz();
}

// Writes the comparison of the read records with the printed period totals into the strips of both
// pages. They are hidden first, so that each early return leaves no message from an earlier state.
void SekmeZGirisi::_dip_seridini_yaz() {
    dip_seridi->hide();
    dip_seridi_ozet->hide();
    if (!firma) return;
    QList<z::DipSonucu> aylar;
    try {
        // Months without an expected total have nothing to be compared with and are left out; if
        // none remains, the strips stay hidden.
        for (const z::DipSonucu& d : z::dip_ozeti(firma->ad))
            if (d.beklenen_toplam) aylar << d;
    } catch (...) {
        aylar.clear();
    }
    if (aylar.isEmpty()) return;
    QStringList tutmayan, adlar;
    double toplam = 0;
    for (const z::DipSonucu& d : aylar) {
        adlar << d.ay;
        toplam += d.toplam;
        // At most two months that do not match are named, to keep the strip short. As the first
        // one is always recorded, an empty list later on means that every compared month matched.
        if (!d.tutuyor && tutmayan.size() < 2) {
            // The month is already put in front, so the explanation is cut to start at its first
            // dash: "abc — xyz" becomes "— xyz". Without a dash the whole text is used.
            const int i = d.aciklama.indexOf(QStringLiteral("— "));
            tutmayan << QStringLiteral("%1: %2").arg(d.ay, i >= 0 ? d.aciklama.mid(i) : d.aciklama);
        }
    }
    QString yazi, zemin, renk;
    if (!tutmayan.isEmpty()) {
        yazi = QStringLiteral("⚠ DİP TOPLAM TUTMUYOR — %1").arg(tutmayan.join(QStringLiteral(" · ")));
        zemin = QStringLiteral("rgba(154,103,0,0.12)");
        renk = QLatin1String(bicim::RENK_UYARI);
    } else {
        // The sum runs over all compared months and is rounded to two decimals, which removes the
        // tiny remainders of adding binary fractions.
        yazi = QStringLiteral("✔ DİP TOPLAM DOĞRULADI (%1) — okunan kayıtların toplamı %2 TL, fotoğraftaki dönem toplamıyla "
                              "birebir aynı.")
                   .arg(adlar.join(QStringLiteral(" · ")), bicim::para(std::round(toplam * 100) / 100));
        zemin = QStringLiteral("rgba(26,127,55,0.10)");
        renk = QLatin1String(bicim::RENK_OK);
    }
    for (QLabel* e : {dip_seridi, dip_seridi_ozet}) {
        // Both labels were made by _katli_serit() as EtiketDar, so the cast holds. It is needed
        // because QLabel::setText is not virtual; a call through the QLabel pointer would bypass
        // the derived class.
        static_cast<bicim::EtiketDar*>(e)->setText(yazi);
        e->setStyleSheet(QStringLiteral("padding:8px 12px; border-radius:6px; background:%1; color:%2;").arg(zemin, renk));
        e->show();
    }
}

// Collects what z_durumu() needs. Each source has its own try block, so a file that cannot be read
// leaves its own fields unfinished or at their defaults while the rest are still filled in.
ZGirdi SekmeZGirisi::_girdiler() const {
    ZGirdi g;
    if (!firma) return g;
    const QString f = firma->ad;
    try {
        const iz::Tanim T = iz::etkin_tanim(f);
        g.alt_tur = T.kayit_alt_turu;
        g.kod = T.faaliyet_kodu;
    } catch (...) {
    }
    try {
        g.ogrenme = og::durum_metni(f);
    } catch (...) {
    }
    try {
        for (const Json& k : z::aktif_kayitlar(f)) {
            ++g.kayit;
            if (metin(k, "durum").toLower() == QStringLiteral("onayli")) ++g.hazir;
        }
    } catch (...) {
    }
    try {
        g.bos = int(z::bos_kayit_nolari(f).size());
    } catch (...) {
    }
    g.secili = int(_secili_nolar().size());
    if (sonuc) {
        g.sonuc = true;
        // Looked up afresh on each call, because the file can disappear while the result is still
        // in memory. The transfer note is fetched only if it is there.
        g.dosya = _csv_duruyor();
        g.kayittan = sonuc->kayittan;
        g.satir = sonuc->satir_sayisi();
        g.brut = sonuc->brut;
        g.kdv = sonuc->kdv;
        g.kredili = sonuc->kredili;
        if (g.dosya) g.aktarim_notu = _aktarim_notu();
    }
    return g;
}

void SekmeZGirisi::_durumu_kur() {
    if (!firma) {
        // Without a firm there is nothing to compute from, so these buttons are switched off and
        // the labels keep their text.
        for (QPushButton* d : {dugme_uret, dugme_gecmise, dugme_yeni, dugme_isaretli, dugme_sorunsuz, dugme_tumu_tikle,
                               dugme_kayit_sil, dugme_hepsini_sil, dugme_bos_sil, dugme_indir, dugme_klasor, dugme_csv_sil,
                               dugme_velon, dugme_ogrenilen})
            d->setEnabled(false);
        return;
    }
    const ZDurum d = z_durumu(_girdiler());
    not_etiketi->setText(d.durum_satiri);
    sonuc_etiketi->setText(d.sonuc_satiri);
    dugme_uret->setEnabled(d.uret);
    dugme_gecmise->setEnabled(d.gecmise);
    for (QPushButton* b : {dugme_isaretli, dugme_sorunsuz, dugme_kayit_sil, dugme_tumu_tikle, dugme_hepsini_sil})
        b->setEnabled(d.kayit_dugmeleri);
    dugme_kayit_sil->setText(d.kayit_sil);
    dugme_tumu_tikle->setText(d.tumu_tikle);
    dugme_hepsini_sil->setText(d.tumunu_sil);
    dugme_bos_sil->setEnabled(d.bos_sil);
    dugme_bos_sil->setText(d.bos_sil_metni);
    dugme_yeni->setEnabled(d.yeni);
    for (QPushButton* b : {dugme_indir, dugme_klasor, dugme_csv_sil, dugme_velon}) b->setEnabled(d.dosya);
    dugme_ogrenilen->setEnabled(d.ogrenilen);
    _velon_dugmesini_ayarla(d.velon_birincil);
    // Remembered because _tumunu_tikle() acts both ways: it must do what the button's text, set
    // from the same state, promises.
    _hepsi_tikli = d.hepsi_tikli;
}

// Refreshes the tab after records changed. The state comes last because it counts the selected
// rows, and refilling the model has just cleared the selection.
void SekmeZGirisi::_tazele() {
    _kayitlari_doldur();
    _ozeti_doldur();
    _durumu_kur();
}

void SekmeZGirisi::_hazir_degisti(int no, bool hazir) {
    // Ticks signalled during a refill are ignored, and so is number 0, which sayi() yields for a
    // record without a readable number.
    if (_kayit_doldurma || !firma || no <= 0) return;
    z::kayit_guncelle(firma->ad, no, Json{{"durum", hazir ? "onayli" : "taslak"}});
    // The model's own signal is still on the stack: rebuild after it returned.
    QTimer::singleShot(0, this, [this] {
        _tazele();
        Q_EMIT degisti();
    });
}

void SekmeZGirisi::_sorunsuzlari_hazirla() {
    if (!firma) return;
    const z::TopluOnay T = z::toplu_onayla(firma->ad);
    _tazele();
    // The message gives two counts: the records approved and, if there are any, those held back
    // with a reason.
    Q_EMIT bilgi(QStringLiteral("%1 kayıt fişe hazır işaretlendi%2.")
                     .arg(T.onaylanan.size())
                     .arg(T.sebepler.isEmpty()
                              ? QString()
                              : QStringLiteral("; %1 kayıtta sorun var, tek tek bakın").arg(T.sebepler.size())));
    Q_EMIT degisti();
}

void SekmeZGirisi::_tumunu_tikle() {
    if (!firma) return;
    // With everything ticked the button works in reverse and takes all ticks away. Only updates
    // that succeeded are counted in the message.
    if (_hepsi_tikli) {
        int n = 0;
        try {
            for (const Json& k : z::aktif_kayitlar(firma->ad))
                if (z::kayit_guncelle(firma->ad, int(sayi(fis_ortak::_al(k, "no"))), Json{{"durum", "taslak"}})) ++n;
        } catch (...) {
        }
        _tazele();
        Q_EMIT bilgi(QStringLiteral("%1 kaydın tiki kaldırıldı (fişe girmezler).").arg(n));
    } else {
        // Passes false where _sorunsuzlari_hazirla() keeps the default, since this button is meant
        // to tick records with problems too.
        const z::TopluOnay T = z::toplu_onayla(firma->ad, {}, false);
        _tazele();
        Q_EMIT bilgi(QStringLiteral("%1 kayıt fişe hazır işaretlendi.").arg(T.onaylanan.size()));
    }
    Q_EMIT degisti();
}

QList<int> SekmeZGirisi::_secili_nolar() const { return model->secili_nolar(tablo->selectionModel()); }

void SekmeZGirisi::_sil_etiketi() {
    // A changed selection affects only this label, so it is set directly instead of running
    // _durumu_kur(), which would read the records again on every click.
    dugme_kayit_sil->setText(kayit_sil_metni(int(_secili_nolar().size())));
}

void SekmeZGirisi::_secilenleri_sil() {
    const QList<int> nolar = _secili_nolar();
    // Ticks are not a selection, so ticked rows alone end here with an explanation and nothing is
    // deleted.
    if (nolar.isEmpty()) {
        Q_EMIT bilgi(QStringLiteral("Silinecek satır seçilmedi. HAZIR tiki SEÇİM DEĞİLDİR — satırın üzerine tıklayın (Ctrl "
                                    "ile çoklu seçim). Yalnız boşları silecekseniz 'Boş Kayıtları Sil' düğmesini kullanın."));
        return;
    }
    _nolari_sil(nolar, false);
}

void SekmeZGirisi::_bos_kayitlari_sil() {
    if (!firma) return;
    QList<int> nolar;
    try {
        nolar = z::bos_kayit_nolari(firma->ad);
    } catch (...) {
    }
    if (nolar.isEmpty()) {
        Q_EMIT bilgi(QStringLiteral("Boş (0,00) kayıt yok."));
        return;
    }
    _nolari_sil(nolar, true);
}

// Common path of deleting selected and empty records. The flag only changes the wording of the
// question; which records go is decided by the list alone.
void SekmeZGirisi::_nolari_sil(const QList<int>& nolar, bool bos) {
    if (!firma) return;
    if (!bicim::onay_sor(this, QStringLiteral("Kayıtları sil"),
                         QStringLiteral("%1 %2Z kaydı SİLİNECEK. Kayıtların okunduğu fotoğraflar da başka kayıt "
                                        "kullanmıyorsa silinir. Devam edilsin mi?")
                             .arg(nolar.size())
                             .arg(bos ? QStringLiteral("BOŞ (0,00) ") : QString()),
                         QStringLiteral("Kayıtları Sil"), {}, true, true))
        return;
    // The message uses the count returned by the deletion, not the length of the list that was
    // asked for.
    const int n = z::kayitlari_sil(firma->ad, nolar);
    _tazele();
    Q_EMIT bilgi(QStringLiteral("%1 kayıt silindi.").arg(n));
    Q_EMIT degisti();
}

void SekmeZGirisi::_hepsini_sil() {
    if (!firma) return;
    QList<int> nolar;
    try {
        for (const Json& k : z::aktif_kayitlar(firma->ad)) nolar << int(sayi(fis_ortak::_al(k, "no")));
    } catch (...) {
    }
    if (nolar.isEmpty()) {
        Q_EMIT bilgi(QStringLiteral("Çalışma alanında silinecek Z kaydı yok."));
        return;
    }
    // Checked once, before the question, so that the question, the deletion and the closing
    // message all speak of the same file.
    const bool dosya = _csv_duruyor();
    if (!bicim::onay_sor(this, QStringLiteral("Tüm kayıtları sil"),
                         QStringLiteral("Çalışma alanındaki %1 Z kaydının TAMAMI%2 silinecek. Geçmiş'e alınmış dönemlere "
                                        "dokunulmaz. Devam edilsin mi?")
                             .arg(nolar.size())
                             .arg(dosya ? QStringLiteral(" ve üretilen Hızlı Fiş CSV'si") : QString()),
                         QStringLiteral("Hepsini Sil"), {}, true, true))
        return;
    const int n = z::kayitlari_sil(firma->ad, nolar);
    // The CSV was made from the records just removed, so it goes with them. A failure here does
    // not stop the tab from being cleared.
    if (dosya) {
        try {
            iz::csv_sil(firma->ad);
        } catch (...) {
        }
    }
    // The result is dropped before the lines are filled again and the state is rebuilt, so that
    // neither shows totals of deleted records.
    sonuc.reset();
    _satirlari_doldur();
    _tazele();
    sayfalar->setCurrentIndex(0);
    Q_EMIT bilgi(QStringLiteral("%1 Z kaydı silindi%2 — çalışma alanı boş.")
                     .arg(n)
                     .arg(dosya ? QStringLiteral(", CSV de silindi") : QString()));
    Q_EMIT degisti();
}

} // namespace arayuz::sekme_isletme
