// The business-ledger expenses tab (see sekme_isletme.h): layout, the records table with the
// learned patterns, the state refresh, adding documents behind the archive gate, archive and
// restore, ticks, deletions and the correction window. The CSV lines half is in
// sekme_isletme_gider_csv.cpp.
#include "Arayuz/belge/bekleyen_kurtarma.h"
#include "Arayuz/belge/diyalog_gider_duzelt.h"
#include "Arayuz/belge/sekme_isletme.h"
#include "Arayuz/belge/sekme_isletme_csv_hucre.h"

#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/kayan_govde.h"
#include "Arayuz/ortak/isciler.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/ortak/parca_gecmis.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Fis_Ortak/cerceve.h"

#include <QFileInfo>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace arayuz::sekme_isletme {

namespace ig = cekirdek::isletme_gider;
namespace og = cekirdek::isletme_ogren;

namespace {

QString metin(const Json& j, const char* a) { return fis_ortak::json_metin(fis_ortak::json_al(j, a)).trimmed(); }

// Anything that is not a JSON number counts as 0, so an amount stored as text adds nothing to a
// sum instead of throwing.
double sayi(const Json& v) { return v.is_number() ? v.get<double>() : 0.0; }

// A record without a numeric "no" gets 0, a value _hazir_degisti refuses to write for.
int no_of(const Json& k) { return int(sayi(fis_ortak::json_al(k, "no"))); }

// How many of the records `nolar` were deleted; none when the pool could not be written.
int silinen(const QString& firma, const QList<int>& nolar) {
    // The failure becomes a count of 0, so the callers still reload the table and report what was
    // deleted without handling errors themselves.
    try {
        return ig::kayitlari_sil(firma, nolar);
    } catch (...) {
        return 0;
    }
}

const QString KALIPSIZ = QStringLiteral("kalıp bulunamadı — Düzenle");
const QString KALIPSIZ_IPUCU =
    QStringLiteral("Bu belge firmanın Velon'daki hiçbir gider girişine bağlanamadı. Çift tıklayıp alanları seçin; kalıp "
                   "sonraki öğrenmede oluşur.");
const QString HAZIR_IPUCU =
    QStringLiteral("İşaretli kayıtlar CSV'ye girer.\nTik SEÇİM DEĞİLDİR — silmek için satıra tıklayın.");

// The pattern's fields in the order of a pattern's identity, then any other.
QList<QPair<QString, QString>> kalip_alanlari(const og::Kalip& k) {
    // Two passes build the list: first the identity columns in their fixed order, then the
    // remaining fields. Empty values are left out of both, so the tooltip shows no bare names.
    QList<QPair<QString, QString>> l;
    for (const QString& s : og::KALIP_SUTUNLARI)
        if (const QString v = k.alanlar.value(s); !v.isEmpty()) l.append({s, v});
    // The contains() test keeps an identity column, already added by the first pass, from being
    // listed twice.
    for (auto it = k.alanlar.cbegin(); it != k.alanlar.cend(); ++it)
        if (!og::KALIP_SUTUNLARI.contains(it.key()) && !it.value().isEmpty()) l.append({it.key(), it.value()});
    return l;
}

} // namespace

// ---- Records model ----

GiderKayitModeli::GiderKayitModeli(QObject* ust)
    : SatirliKayitTablosu({QStringLiteral("HAZIR"), QStringLiteral("TARİH"), QStringLiteral("BELGE NO"),
                           QStringLiteral("SATICI"), QStringLiteral("TOPLAM"), QStringLiteral("KDV"),
                           QStringLiteral("VELON'DAN ÖĞRENİLEN"), QStringLiteral("DURUM")},
                          G_HAZIR, false, ust) {}

// Rebuilds the rows from scratch between the two reset calls, turning each record into ready
// display texts so that data() only has to pick one. P may be null. A null or empty profile shows
// a dash, because "no pattern found" would be untrue while nothing has been learned.
void GiderKayitModeli::doldur(const QString& firma, const QList<Json>& kayitlar, const og::Profil* P) {
    beginResetModel();
    satirlar_.clear();
    const bool profil_var = P && !P->bos();
    for (const Json& k : kayitlar) {
        Satir s;
        s.no = no_of(k);
        s.hazir = metin(k, "durum") == ig::HAZIR;
        // Ten characters keep just the day of an ISO time stamp: "2024-03-05T10:15" becomes
        // "2024-03-05" before it is turned into the Turkish form.
        const QString t = metin(k, "tarih").left(10);
        s.tarih = t.isEmpty() ? QStringLiteral("—") : og::_tr_tarih(t);
        s.belge_no = metin(k, "belge_no");
        s.satici = metin(k, "satici");
        s.brut = sayi(fis_ortak::json_al(k, "brut"));
        // The record's "kdv" is a list with one entry per part, and each entry has its own "kdv"
        // amount. Entries of 10 and 20 show as 30; a record whose "kdv" is not a list adds
        // nothing.
        if (const Json& l = fis_ortak::json_al(k, "kdv"); l.is_array())
            for (const Json& e : l) s.kdv += sayi(fis_ortak::json_al(e, "kdv"));
        if (!profil_var) {
            s.kalip = QStringLiteral("—");
        } else {
            og::KalipBulgusu b;
            // Caught per record, so one that cannot be matched is shown as having no pattern while
            // the others still fill. An exception leaving the loop would also skip endResetModel
            // and leave the views in the middle of a reset.
            try {
                b = ig::kalip_coz(firma, k, P);
            } catch (...) {
                b = {};
            }
            if (!b.kalip) {
                s.kalip = KALIPSIZ;
                s.kalip_ipucu = KALIPSIZ_IPUCU;
                s.kalipsiz = true;
            } else {
                const og::Kalip& p = *b.kalip;
                // The name falls back in steps: the pattern's own sub-type name, then its KAYIT
                // ALT TÜRÜ field, then a question mark.
                QString ad = p.alt_tur_adi;
                if (ad.isEmpty()) ad = p.alanlar.value(QStringLiteral("KAYIT ALT TÜRÜ"));
                if (ad.isEmpty()) ad = QStringLiteral("?");
                s.kalip = QStringLiteral("%1 · %2").arg(ad, b.kaynak);
                QStringList ipucu{QStringLiteral("Kalıp %1 — Velon'da %2 fiş").arg(p.id).arg(p.adet)};
                for (const auto& [alan, deger] : kalip_alanlari(p)) ipucu << QStringLiteral("%1: %2").arg(alan, deger);
                // At most four sellers are named, which keeps the tooltip short for a pattern
                // shared by many.
                if (!p.saticilar.isEmpty())
                    ipucu << QStringLiteral("örnek satıcılar: ") + p.saticilar.mid(0, 4).join(QStringLiteral(", "));
                s.kalip_ipucu = ipucu.join(u'\n');
            }
        }
        QStringList sorunlar;
        // Comparing with a JSON true means that a missing flag, or one stored as text, does not
        // count as already recorded.
        if (fis_ortak::json_al(k, "velon_kayitli") == Json(true)) sorunlar << QStringLiteral("Velon'da zaten kayıtlı");
        if (const Json& l = fis_ortak::json_al(k, "sorunlar"); l.is_array())
            for (const Json& e : l)
                if (const QString m = fis_ortak::json_metin(e).trimmed(); !m.isEmpty()) sorunlar << m;
        s.sorunlu = !sorunlar.isEmpty();
        // The same problems are joined twice: with semicolons for the one-line cell and with line
        // breaks for the tooltip. A record without problems gets the tick mark, which data()
        // colours as good.
        s.durum = s.sorunlu ? sorunlar.join(QStringLiteral("; ")) : QStringLiteral("✔");
        s.durum_ipucu = sorunlar.join(u'\n');
        satirlar_ << s;
    }
    endResetModel();
}

QVariant GiderKayitModeli::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= satirlar_.size()) return {};
    const Satir& s = satirlar_[i.row()];
    const int c = i.column();
    const bool para_sut = c == G_TOPLAM || c == G_KDV;
    switch (rol) {
    case Qt::DisplayRole:
        switch (c) {
        case G_TARIH: return s.tarih;
        case G_BELGE: return s.belge_no;
        case G_SATICI: return s.satici;
        case G_TOPLAM: return bicim::para(s.brut);
        case G_KDV: return bicim::para(s.kdv);
        case G_KALIP: return s.kalip;
        case G_DURUM: return s.durum;
        // The HAZIR column has no text of its own; its state is given through CheckStateRole.
        default: return QString();
        }
    case Qt::CheckStateRole:
        if (c == G_HAZIR) return s.hazir ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::UserRole:
        // The record's number travels in the HAZIR cell, so a row can be traced back to its record
        // without relying on its position.
        if (c == G_HAZIR) return s.no;
        return {};
    case Qt::ToolTipRole:
        if (c == G_HAZIR) return HAZIR_IPUCU;
        if (c == G_KALIP && !s.kalip_ipucu.isEmpty()) return s.kalip_ipucu;
        if (c == G_DURUM && s.sorunlu) return s.durum_ipucu;
        return {};
    case Qt::ForegroundRole:
        // A row showing a dash for lack of a profile is not marked kalipsiz, so it keeps the
        // normal colour; the warning is for a record that was looked up without success.
        if ((c == G_KALIP && s.kalipsiz) || (c == G_DURUM && s.sorunlu)) return QColor(bicim::RENK_UYARI);
        if (c == G_DURUM) return QColor(bicim::RENK_OK);
        return {};
    case Qt::FontRole:
    // Font and alignment share one answer: the two amount columns pass the role on to tutar_rolu,
    // the others keep the view's defaults.
    case Qt::TextAlignmentRole: return para_sut ? tutar_rolu(rol) : QVariant();
    default: return {};
    }
}

// Changes the row first, then tells the views, and last emits tik_istendi, through which the tab
// stores the state in the pool. satir must be an existing row, as it indexes satirlar_ directly.
// Setting the state a row already has counts as done and emits nothing, so no needless write
// follows.
bool GiderKayitModeli::tiklendi(int satir, bool hazir) {
    Satir& s = satirlar_[satir];
    if (s.hazir == hazir) return true;
    s.hazir = hazir;
    const QModelIndex i = index(satir, G_HAZIR);
    Q_EMIT dataChanged(i, i, {Qt::CheckStateRole});
    Q_EMIT tik_istendi(s.no, hazir);
    return true;
}

// ---- The tab ----

SekmeGiderler::SekmeGiderler(QWidget* ust)
    : _IsletmeSekmesi(QStringLiteral("sekme_giderler"), QStringLiteral("Giderler"),
                      QStringLiteral("Gider belgelerini (fatura / fiş görseli, PDF, Excel listesi) ekleyin; program firmanın "
                                     "Velon'daki gider girişlerini öğrenip Velon HIZLI FİŞ CSV'sini kendisi doldurur."),
                      QStringLiteral("Gider belgelerini Velon Hızlı Fiş CSV'sine çevirir."), ust) {
    dugme_ekle = _dugme(QStringLiteral("Belge Ekle…"),
                        QStringLiteral("Gider faturası / fişi görseli, PDF ya da Excel listesi. Görsel ve PDF yapay zekâ ile "
                                       "okunur (belge başına bir çağrı); aynı belge ikinci kez eklenmez."),
                        this);
    dugme_uret = _dugme(QStringLiteral("Hızlı Fiş CSV'si Üret"), {}, this, QStringLiteral("birincil"));
    dugme_gecmise = _dugme(QStringLiteral("Geçmişe Al"),
                           QStringLiteral("Dönemi kapatır: CSV'ye giren gider belgeleri çalışma listesinden düşer ve GEÇMİŞ "
                                          "sekmesine geçer. Hiçbir dosya silinmez; 'Çalışma Alanına Geri Al' ile dönülür."),
                           this);
    dugme_tumu_tikle = _dugme(QStringLiteral("Tümünü Tikle"),
                              QStringLiteral("Bütün kayıtları CSV'ye hazır işaretler; hepsi tikliyse tikleri kaldırır."), this);
    dugme_kayit_sil = _dugme(QStringLiteral("Kaydı Sil"),
                             QStringLiteral("Seçili SATIRLARI siler (Ctrl ile çoklu seçim). HAZIR tiki seçim değildir."), this,
                             QStringLiteral("tehlikeli"));
    dugme_hepsini_sil = _dugme(QStringLiteral("Tüm Kayıtları Sil"),
                               QStringLiteral("Bütün gider kayıtlarını (ve üretilmiş CSV'yi) siler."), this,
                               QStringLiteral("tehlikeli"));
    _ust_kur({dugme_ekle, dugme_uret, dugme_gecmise, dugme_tumu_tikle, dugme_kayit_sil, dugme_hepsini_sil});
    // The note line exists once the top is built: its link saves what was recovered.
    connect(not_etiketi, &QLabel::linkActivated, this, [this] { _kurtarilanlari_kaydet(); });

    // "GİDER KAYITLARI": the records above, the CSV lines below.
    bolucu = new QSplitter(Qt::Vertical);
    // Dragging the divider cannot squeeze either part to nothing. The lower part disappears
    // through _bolmeyi_ayarla instead, when there are no lines.
    bolucu->setChildrenCollapsible(false);
    QVBoxLayout* ky = nullptr;
    QWidget* kayit_parcasi = _sayfa(ky);
    model = new GiderKayitModeli(this);
    tablo = new QTableView(kayit_parcasi);
    tablo->setModel(model);
    _satir_listesi(tablo);
    for (int c : {G_HAZIR, G_TARIH, G_BELGE, G_TOPLAM, G_KDV})
        tablo->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    tablo->horizontalHeader()->resizeSection(G_KALIP, 300);
    tablo->horizontalHeader()->resizeSection(G_DURUM, 280);
    bicim::esnek_sutun(tablo, G_SATICI, 200);
    bicim::kaydirmali_daralt({tablo});
    // The records keep their rows as the Z tab's do: the tools above scroll first.
    bicim::satir_tabani(tablo, {ust_alan}, 4, 8, this);
    ky->addWidget(tablo, 1);
    bolucu->addWidget(kayit_parcasi);

    QVBoxLayout* sy = nullptr;
    QWidget* satir_parcasi = _sayfa(sy);
    satir_notu = _sarili(QStringLiteral("altbaslik"), satir_parcasi);
    sy->addWidget(satir_notu);
    dugme_cikar = _dugme(QStringLiteral("Seçili Belgeyi CSV'den Çıkar"),
                         QStringLiteral("Seçili satırların belgesini CSV'den çıkarır (HAZIR tiki kaldırılır; kayıt silinmez, "
                                        "Gider Kayıtları'nda tiklenerek geri alınır). Bir belgenin bütün oran satırları "
                                        "birlikte çıkar."),
                         satir_parcasi);
    dugme_duzeltme_geri = _dugme(QStringLiteral("Elle Değişiklikleri Geri Al"),
                                 QStringLiteral("Seçili satırların belgesindeki elle düzeltmeleri kaldırır (seçim yoksa "
                                                "hepsini); değerler programın ürettiğine döner."),
                                 satir_parcasi);
    sy->addWidget(new bicim::SaranDugmeler({dugme_cikar, dugme_duzeltme_geri}, satir_parcasi));
    satir_modeli = new GiderSatirModeli(this);
    delege = new _CsvHucreDelegesi(this);
    tablo_satirlar = new QTableView(satir_parcasi);
    tablo_satirlar->setModel(satir_modeli);
    tablo_satirlar->setItemDelegate(delege);
    _satir_listesi(tablo_satirlar, true);
    bicim::kaydirmali_daralt({tablo_satirlar});
    // The CSV's columns come with its first lines; until then no empty header stands 0 px high.
    const auto baslik_goster = [this] { tablo_satirlar->horizontalHeader()->setVisible(satir_modeli->columnCount() > 0); };
    connect(satir_modeli, &QAbstractItemModel::modelReset, this, baslik_goster);
    // Called once by hand as well, because the model has not sent a reset since the connection was
    // made.
    baslik_goster();
    connect(satir_modeli, &QAbstractItemModel::modelReset, this, [this] { _bolmeyi_ayarla(); });
    sy->addWidget(tablo_satirlar, 1);
    bolucu->addWidget(satir_parcasi);
    bolucu->setStretchFactor(0, 2);
    bolucu->setStretchFactor(1, 3);
    bolucu->setSizes({400, 500});
    // Both parts must be in the splitter by now, since _bolmeyi_ayarla fetches the lower one with
    // widget(1).
    _bolmeyi_ayarla();
    sayfalar->addTab(bolucu, QStringLiteral("GİDER KAYITLARI"));

    _gecmis_ve_sonuc_kur(ig::MODUL,
                         QStringLiteral("Geçmişe alınan gider dönemleri burada durur ve ÇALIŞMA LİSTESİNDE GÖZÜKMEZ. "
                                        "'Çalışma Alanına Geri Al' belgeleri geri getirir — hiçbir dosya silinmez."));

    connect(dugme_ekle, &QPushButton::clicked, this, [this] { belge_ekle(); });
    connect(dugme_uret, &QPushButton::clicked, this, [this] { uret(); });
    connect(dugme_gecmise, &QPushButton::clicked, this, [this] { gecmise_al(); });
    connect(dugme_tumu_tikle, &QPushButton::clicked, this, [this] { tumunu_tikle(); });
    connect(dugme_kayit_sil, &QPushButton::clicked, this, [this] { kaydi_sil(); });
    connect(dugme_hepsini_sil, &QPushButton::clicked, this, [this] { tum_kayitlari_sil(); });
    connect(dugme_cikar, &QPushButton::clicked, this, [this] { satir_cikar(); });
    connect(dugme_duzeltme_geri, &QPushButton::clicked, this, [this] { duzeltmeleri_geri_al(); });
    connect(dugme_csv_sil, &QPushButton::clicked, this, [this] { csv_sil(); });
    connect(model, &GiderKayitModeli::tik_istendi, this, [this](int no, bool h) { _hazir_degisti(no, h); });
    // The clicked row is translated into a record number first; duzenle works with numbers and
    // reads the record anew.
    connect(tablo, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (const auto n = model->no(i.row())) duzenle(*n);
    });
    // Has to follow setModel above, which gives the table a new selection model; a connection made
    // earlier would be tied to the wrong one.
    connect(tablo->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { _sil_etiketi(); });
    connect(satir_modeli, &GiderSatirModeli::duzeltme_istendi, this,
            [this](int r, int c, const QString& m) { _hucre_duzenlendi(r, c, m); });
    // Retries the refresh two seconds after _durumu_kur has found the pool held. Being
    // single-shot, it stops by itself unless that refresh finds the pool held again and restarts
    // it.
    bekleme_zamanlayici = new QTimer(this);
    bekleme_zamanlayici->setSingleShot(true);
    bekleme_zamanlayici->setInterval(2000);
    connect(bekleme_zamanlayici, &QTimer::timeout, this, [this] { _durumu_kur(); });

    // Stays last, because it sets the state of buttons and labels created throughout the
    // constructor.
    _durumu_kur();
}

void SekmeGiderler::goster(const cekirdek::firma::Firma& f) {
    // Read before the base class takes over the new company, otherwise there would be nothing to
    // compare with. Showing the same company again keeps the CSV result; a different one drops it,
    // since its lines belong to the former company.
    const QString onceki = anahtar();
    _IsletmeSekmesi::goster(f);
    if (onceki != f.ad) _sonucu_birak();
    _doldur();
    gecmis->yenile(f.ad);
    _durumu_kur();
}

void SekmeGiderler::okuma_sonucu(const QVariant& S) {
    son_okuma = S;
    _doldur();
    _durumu_kur();
    // The table and state are refreshed whatever S holds; a message follows just for a value that
    // really is an OkumaSonucu.
    if (S.canConvert<ig::OkumaSonucu>()) Q_EMIT bilgi(S.value<ig::OkumaSonucu>().durum_metni());
}

void SekmeGiderler::_ogrenme_sonrasi(const QString& mesaj) {
    _IsletmeSekmesi::_ogrenme_sonrasi(mesaj);
    _doldur();
    _durumu_kur();
    // Comes after _durumu_kur, which sets the note's text anew and would wipe out the message.
    _notun_ustune(mesaj);
}

// Forgets the result held in memory; the CSV file on disk is left alone. The delegate's heads and
// lists go as well, so that choices from the old result are not offered on later lines.
void SekmeGiderler::_sonucu_birak() {
    sonuc.reset();
    satir_modeli->bosalt();
    delege->basliklar.clear();
    delege->secenekler.clear();
    satir_notu->clear();
}

// Reloads the records table from the pool. The model reset clears the selection without a
// selectionChanged signal, so callers run _durumu_kur afterwards to bring the delete button's
// caption and the other states into line.
void SekmeGiderler::_doldur() {
    if (!firma) return;
    // While this is set, _hazir_degisti ignores tick signals, so filling the table cannot write
    // states back to the pool it has just read.
    _kayit_doldurma = true;
    // Profile and records are read separately. Without a profile the records are still listed,
    // with a dash as their pattern; without records the table is emptied.
    std::optional<og::Profil> P;
    try {
        P = og::profil(firma->ad);
    } catch (...) {
        P.reset();
    }
    QList<Json> kayitlar;
    try {
        kayitlar = ig::aktif_kayitlar(firma->ad);
    } catch (...) {
        kayitlar.clear();
    }
    model->doldur(firma->ad, kayitlar, P ? &*P : nullptr);
    _kayit_doldurma = false;
}

// Gathers the figures from which gider_durumu works out texts and button states. Each source has
// its own try block, so a profile that cannot be read, for example, does not lose the record
// counts.
GiderGirdi SekmeGiderler::_girdiler() const {
    GiderGirdi g;
    if (!firma) return g;
    const QString f = firma->ad;
    try {
        for (const Json& k : ig::aktif_kayitlar(f)) {
            ++g.kayit;
            if (metin(k, "durum") == ig::HAZIR) ++g.hazir;
        }
    } catch (...) {
        // A failure may come halfway through the loop; both counts are zeroed so that a partial
        // count is not taken for the whole.
        g.kayit = g.hazir = 0;
    }
    try {
        const og::Profil P = og::profil(f);
        g.ogrenme = og::durum_metni(f, P);
        g.gider_ogrenildi = !P.gider.isEmpty();
    } catch (...) {
        g.ogrenme.clear();
        g.gider_ogrenildi = false;
    }
    try {
        // Called with false here because this method just gathers figures; the attempt to store
        // waiting drafts is made in _durumu_kur, right before it calls this.
        const cekirdek::serbest_akis::BeklemeDurumu b = ig::bekleme_durumu(f, false);
        g.taslak = b.bekleyen;
        g.taslak_bozuk = b.bozuk;
        g.taslak_nedeni = b.neden;
    } catch (...) {
        g.taslak = 0;
    }
    g.secili = int(_secili_nolar().size());
    // sonuc is dereferenced on the strength of this check alone, here and in tum_kayitlari_sil, so
    // _csv_duruyor() may be true only while a result is held.
    if (_csv_duruyor()) {
        g.dosya = true;
        g.satir = sonuc->satir_sayisi();
        g.denetim = int(sonuc->denetim.size());
        g.net = sonuc->net;
        g.kdv = sonuc->kdv;
        g.brut = sonuc->brut;
        g.aktarim_notu = _aktarim_notu();
    }
    return g;
}

// The user's decision on a damaged file of waiting drafts: what was read of it is stored.
void SekmeGiderler::_kurtarilanlari_kaydet() {
    if (!firma) return;
    if (!bekleyen_kurtarma::sor(this, QStringLiteral("Bekleyen belgeler"), bekleyen_kurtarma::BELGE_SORUSU)) return;
    try {
        const QString dizin = cekirdek::firma::firma_dizini(firma->ad);
        // The damaged file is accepted first and the drafts are saved after that. If either step
        // throws, the user gets a message, and the table and note are refreshed in both cases.
        cekirdek::serbest_akis::_bozuk_bekleyenleri_kabul_et(dizin, cekirdek::serbest_akis::bekleyen_yolu(dizin, ig::BEKLEYEN_OKUMALAR));
        ig::bekleyen_okumalari_kaydet(firma->ad);
    } catch (...) {
        modal::bildir(this, QMessageBox::Warning, QStringLiteral("Bekleyen belgeler"), cekirdek::hata_metni::kullanici_cumlesi());
    }
    _doldur();
    _durumu_kur();
}

// Brings the note, captions and buttons into line with the stored data. The order matters: waiting
// drafts are tried first, the table is refilled if some went in, and the figures are gathered last
// so that they include those drafts. Without a company it disables the buttons and stops.
void SekmeGiderler::_durumu_kur() {
    if (!firma) {
        for (QPushButton* d : {dugme_ekle, dugme_uret, dugme_gecmise, dugme_tumu_tikle, dugme_kayit_sil, dugme_hepsini_sil,
                               dugme_indir, dugme_klasor, dugme_csv_sil, dugme_velon, dugme_ogrenilen})
            d->setEnabled(false);
        return;
    }
    // Drafts that waited beside a held pool go in once it is free, never waiting for another
    // program's lock; while it is held they are tried again, so that the note says only what
    // still waits and why.
    try {
        const cekirdek::serbest_akis::BeklemeDurumu b = ig::bekleme_durumu(firma->ad, true);
        // Refilled just when something was stored, because a refill resets the table and costs the
        // user the selected rows.
        if (b.kaydedilen > 0) _doldur();
        // A countdown already running is left alone. Restarting it at each refresh would push the
        // retry further away while the user keeps working.
        if (b.neden == cekirdek::serbest_akis::HAVUZ_TUTULUYOR_BEKLEMESI && bekleme_zamanlayici && !bekleme_zamanlayici->isActive())
            bekleme_zamanlayici->start();
    } catch (...) {
        // The note below says what the file holds.
    }
    const GiderGirdi g = _girdiler();
    const GiderDurum d = gider_durumu(g);
    dugme_ogrenilen->setEnabled(d.ogrenilen);
    // Only the damaged-drafts note carries a link (the user's decision).
    not_etiketi->setTextFormat(g.taslak_bozuk ? Qt::RichText : Qt::PlainText);
    not_etiketi->setText(d.not_satiri);
    dugme_uret->setEnabled(d.uret);
    for (QPushButton* b : {dugme_kayit_sil, dugme_hepsini_sil, dugme_tumu_tikle}) b->setEnabled(d.kayit_dugmeleri);
    // These two need no more than a company: belge_ekle passes through its own gates, and
    // gecmise_al first produces the CSV if there is none.
    dugme_ekle->setEnabled(true);
    dugme_gecmise->setEnabled(true);
    dugme_hepsini_sil->setText(d.hepsini_sil_metni);
    dugme_tumu_tikle->setText(d.tikle_metni);
    dugme_kayit_sil->setText(d.sil_metni);
    // Kept for tumunu_tikle, so that a click does what the caption set here promises.
    _hepsi_tikli = d.hepsi_tikli;
    for (QPushButton* b : {dugme_indir, dugme_klasor, dugme_csv_sil, dugme_velon}) b->setEnabled(d.dosya);
    _velon_dugmesini_ayarla(d.velon_birincil);
    sonuc_etiketi->setText(d.sonuc_satiri);
}

// ---- Adding documents ----

void SekmeGiderler::belge_ekle() {
    if (!firma) return;
    if (!_arsiv_kapisi()) return;
    // The file picker is handed to the learning gate as a callback and is also opened here at once
    // when the gate answers true.
    if (_ogrenme_kapisi([this] { _belge_sec(); })) _belge_sec();
}

void SekmeGiderler::_belge_sec() {
    const QString baslik = QStringLiteral("Gider belgeleri");
    const QString suzgec = QStringLiteral("Belgeler ve arşivler (*.png *.jpg *.jpeg *.webp *.gif *.pdf *.xlsx *.xls *.zip *.rar "
                                          "*.7z);;Tüm dosyalar (*)");
    const QStringList yollar = dosyalari_sec(this, baslik, QString(), suzgec);
    // firma is tested again because this step may run as a callback, later than the test in
    // belge_ekle. The chosen paths are passed on by signal; the reading itself is not done here.
    if (!yollar.isEmpty() && firma) Q_EMIT okuma_istendi(firma->ad, yollar);
}

// Answers whether documents may be added now. With no produced CSV waiting to be archived it lets
// them through without asking, and a failed check counts as none waiting, so it does not block the
// user.
bool SekmeGiderler::_arsiv_kapisi() {
    if (!firma) return false;
    QString bekleyen;
    try {
        bekleyen = ig::bekleyen_cikti(firma->ad);
    } catch (...) {
        bekleyen.clear();
    }
    if (bekleyen.isEmpty()) return true;
    QMessageBox kutu(QMessageBox::Question, QStringLiteral("Yeni Belge — Geçmişe Al"),
                     QStringLiteral("Çalışma alanındaki gider belgelerinden CSV üretilmiş ve henüz Geçmiş'e alınmamış."),
                     QMessageBox::NoButton, this);
    kutu.setInformativeText(QFileInfo(bekleyen).fileName() +
                            QStringLiteral("\n\nYeni döneme geçiyorsanız önce Geçmiş'e alın: CSV'ye giren belgeler çalışma "
                                           "listesinden düşer (silinmez), yeni belgeler temiz bir listeye eklenir. Aynı döneme "
                                           "devam ediyorsanız 'Mevcut Listeye Ekle'yi seçin."));
    QPushButton* al = kutu.addButton(QStringLiteral("Geçmişe Al ve Devam Et"), QMessageBox::AcceptRole);
    QPushButton* ekle = kutu.addButton(QStringLiteral("Mevcut Listeye Ekle"), QMessageBox::ActionRole);
    QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    kutu.setDefaultButton(al);
    kutu.setEscapeButton(vazgec);
    modal::ac(kutu);
    if (kutu.clickedButton() == ekle) return true;
    // Adding goes on just when archiving succeeded. If it was refused or failed, new documents
    // would otherwise land among those of the period being closed.
    if (kutu.clickedButton() == al) return gecmise_al().has_value();
    return false;
}

// ---- Archive and restore ----

std::optional<ig::GecmisSonucu> SekmeGiderler::gecmise_al() {
    if (!firma) return std::nullopt;
    // Archiving works from a result that names its records, so a missing or empty one is produced
    // first. If that fails, nothing is archived and the working list stays as it was.
    if (!sonuc || sonuc->kayit_nolar.isEmpty()) {
        if (!uret()) return std::nullopt;
    }
    const QString f = firma->ad;
    ig::GecmisSonucu G;
    // The first function archives, the second produces the CSV anew. sonuc is dereferenced inside
    // the first one, when it runs, so after a new production it uses the new result and not a
    // pointer to the old one.
    if (!_gecmise_kaydet([&] { G = ig::gecmise_kaydet(f, &*sonuc); }, [this] { return uret().has_value(); }))
        return std::nullopt;
    // Dropped only after archiving has succeeded, because the archive step reads it and a failed
    // attempt should leave the result in place.
    _sonucu_birak();
    _doldur();
    gecmis->yenile(f);
    _durumu_kur();
    sayfalar->setCurrentIndex(0);
    Q_EMIT bilgi(QStringLiteral("%1 dönemi Geçmiş'e alındı (%2 belge · %3 satır).%4 'Çalışma Alanına Geri Al' ile "
                                "dönebilirsiniz.")
                     .arg(G.donem.isEmpty() ? QStringLiteral("dönemsiz") : G.donem)
                     .arg(G.kayit_sayisi)
                     .arg(G.satir_sayisi)
                     .arg(G.kalan > 0 ? QStringLiteral(" CSV'ye girmeyen %1 belge çalışma listesinde kaldı.").arg(G.kalan)
                                      : QString()));
    Q_EMIT degisti();
    return G;
}

void SekmeGiderler::_gecmisten_dondu(const QString& kayit_id) {
    if (!firma) return;
    int n = 0;
    // A failure counts as 0 documents returned: no message is sent, but the lists are still
    // reloaded from what is stored. The CSV has to be produced again after a return, as the
    // message says.
    try {
        n = ig::gecmisten_geri_al(firma->ad, kayit_id);
    } catch (...) {
        n = 0;
    }
    if (n > 0) Q_EMIT bilgi(QStringLiteral("%1 gider belgesi çalışma alanına döndü — CSV'yi yeniden üretin.").arg(n));
    _doldur();
    gecmis->yenile(firma->ad);
    _durumu_kur();
    Q_EMIT degisti();
}

// ---- Ticks ----

void SekmeGiderler::_hazir_degisti(int no, bool hazir) {
    // Three cases write nothing: a table being filled, no company, and a record without a valid
    // number.
    if (_kayit_doldurma || !firma || no <= 0) return;
    try {
        ig::kayit_guncelle(firma->ad, no, Json{{"durum", (hazir ? ig::HAZIR : ig::TASLAK).toStdString()}});
    } catch (...) {
    }
    // The model's own signal is still on the stack; the table keeps its rows.
    QTimer::singleShot(0, this, [this] { _durumu_kur(); });
}

void SekmeGiderler::tumunu_tikle() {
    if (!firma) return;
    // Follows the state behind the button's caption and not a new count. With 3 of 5 records
    // ticked _hepsi_tikli should be false, and a click ticks the remaining ones too.
    const bool kaldir = _hepsi_tikli;
    int n = 0;
    try {
        // n counts the updates that reported success. If the third of five throws, the first two
        // stay changed and the message says 2; the reload below then shows the stored states.
        for (const Json& k : ig::aktif_kayitlar(firma->ad))
            if (ig::kayit_guncelle(firma->ad, no_of(k), Json{{"durum", (kaldir ? ig::TASLAK : ig::HAZIR).toStdString()}})) ++n;
    } catch (...) {
    }
    _doldur();
    _durumu_kur();
    Q_EMIT bilgi(QStringLiteral("%1 kayıt %2.")
                     .arg(n)
                     .arg(kaldir ? QStringLiteral("tiksiz bırakıldı") : QStringLiteral("CSV'ye hazır işaretlendi")));
}

// ---- Selection and deletion ----

QList<int> SekmeGiderler::_secili_nolar() const { return model->secili_nolar(tablo->selectionModel()); }

void SekmeGiderler::_sil_etiketi() {
    // Changes the caption alone. A full _durumu_kur would read the pool and the profile again at
    // each change of selection.
    dugme_kayit_sil->setText(kayit_sil_metni(int(_secili_nolar().size())));
}

void SekmeGiderler::kaydi_sil() {
    if (!firma) return;
    // Taken before the question, so the number the user confirms and the records deleted are the
    // same even if the selection changes meanwhile.
    const QList<int> nolar = _secili_nolar();
    if (nolar.isEmpty()) {
        // A passing hint, replaced by the regular note at the next _durumu_kur.
        not_etiketi->setText(QStringLiteral("Silmek için satırı seçin (HAZIR tiki seçim değildir)."));
        return;
    }
    if (!bicim::onay_sor(this, QStringLiteral("Kaydı sil"),
                         QStringLiteral("%1 gider kaydı ve kullanılmayan belge kopyası silinsin mi?").arg(nolar.size()),
                         QStringLiteral("Sil"), {}, false, true))
        return;
    const int n = silinen(firma->ad, nolar);
    _doldur();
    _durumu_kur();
    Q_EMIT bilgi(QStringLiteral("%1 gider kaydı silindi.").arg(n));
}

void SekmeGiderler::tum_kayitlari_sil() {
    if (!firma) return;
    QList<int> nolar;
    try {
        for (const Json& k : ig::aktif_kayitlar(firma->ad)) nolar << no_of(k);
    } catch (...) {
        nolar.clear();
    }
    if (nolar.isEmpty()) {
        not_etiketi->setText(QStringLiteral("Silinecek gider kaydı yok."));
        return;
    }
    // Settled before the question and reused after it, so the file is removed just when the
    // question has mentioned it.
    const bool dosya = _csv_duruyor();
    if (!bicim::onay_sor(this, QStringLiteral("Tüm kayıtları sil"),
                         QStringLiteral("%1 gider kaydının TAMAMI%2 silinecek. Devam edilsin mi?")
                             .arg(nolar.size())
                             .arg(dosya ? QStringLiteral(" ve üretilen CSV") : QString()),
                         QStringLiteral("Hepsini Sil"), {}, true, true))
        return;
    const int n = silinen(firma->ad, nolar);
    bool csv_gitti = false;
    if (dosya) {
        // The file goes before _sonucu_birak, which resets sonuc and with it the path. A removal
        // that fails is left out of the closing message.
        csv_gitti = QFile::remove(sonuc->yol);
        _sonucu_birak();
    }
    _doldur();
    _durumu_kur();
    Q_EMIT bilgi(QStringLiteral("%1 gider kaydı silindi%2.").arg(n).arg(csv_gitti ? QStringLiteral(", CSV de silindi") : QString()));
}

// ---- Correction window ----

bool SekmeGiderler::duzenle(int no) {
    if (!firma) return false;
    Json kayit;
    // The record is read anew from the pool, because a table row holds display texts and not the
    // full record the dialog needs.
    try {
        for (const Json& k : ig::aktif_kayitlar(firma->ad))
            if (no_of(k) == no) kayit = k;
    } catch (...) {
        kayit = Json();
    }
    // Covers both a number no longer in the pool and a failed read: in either case kayit is still
    // a null value, not an object.
    if (!kayit.is_object()) return false;
    diyalog_gider_duzelt::GiderDuzeltDiyalogu d(firma->ad, kayit, this);
    // A cancelled dialog leaves the table untouched, which also keeps its selection; after
    // acceptance the records are read again.
    if (modal::ac(d) != QDialog::Accepted) return false;
    _doldur();
    _durumu_kur();
    return true;
}

void SekmeGiderler::_bolmeyi_ayarla() {
    QWidget* alt = bolucu->widget(1);
    const bool satir_var = satir_modeli->rowCount() > 0;
    // isHidden() tells whether this part was itself hidden. isVisible() would also be false while
    // another tab is in front, and the test would go wrong there. Returning when nothing changes
    // keeps the divider where the user put it.
    if (satir_var == !alt->isHidden()) return;
    alt->setVisible(satir_var);
    const int h = bolucu->height();
    // Two fifths go to the records and the rest to the lines. Subtracting keeps the sum exact
    // despite integer division: a height of 903 gives 361 and 542.
    if (satir_var && h > 0) bolucu->setSizes({h * 2 / 5, h - h * 2 / 5});
}

} // namespace arayuz::sekme_isletme
