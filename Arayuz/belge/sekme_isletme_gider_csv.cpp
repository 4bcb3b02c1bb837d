// The expenses tab's CSV half (see sekme_isletme.h): production, the lines table with its cell
// editor, the cell edit path, taking documents out of the CSV, undoing manual edits and the
// CSV deletion. Everything runs at once on the GUI thread; a refill or re-production caused by
// an edit waits for the next turn of the event loop, since the table is still delivering it.
#include "Arayuz/belge/sekme_isletme.h"
#include "Arayuz/belge/sekme_isletme_csv_hucre.h"

#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/vergi_kimlik.h"
#include "Fis_Ortak/cerceve.h"

#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace arayuz::sekme_isletme {

namespace ig = cekirdek::isletme_gider;

namespace {

// Puts the exception now being handled into words for the user. std::current_exception() is empty
// outside a handler, so this may only be called inside a catch block, as uret() does.
QString cumle() { return cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()); }

// Heading whose edits go into the record's own "vkn" field; an edit under another heading is
// stored as a CSV correction. It is compared as plain text, so it must equal the CSV heading
// exactly.
const QString VKN_SUTUNU = QStringLiteral("TCKN/VKN");
// Widest a column may be, in pixels, after it was sized to its contents: a column that needs 400
// is set to 260, one that needs 120 keeps 120.
constexpr int SUTUN_SINIRI = 260;

// The program's value of an edited column: the document-level group first, then the line's.
QString ilk_deger(const Json& alanlar, int satir, const QString& sutun) {
    const std::string a = sutun.toStdString();
    for (const std::string& grup : {std::string("*"), std::to_string(satir)}) {
        const Json& e = fis_ortak::json_al(fis_ortak::json_al(alanlar, grup.c_str()), a.c_str());
        if (e.is_object() && e.contains("ilk")) return fis_ortak::json_metin(e["ilk"]);
    }
    return {};
}

} // namespace

// ---- CSV lines model ----

void GiderSatirModeli::doldur(const ig::GiderSonucu& S, const QStringList& basliklar, const QList<QMap<QString, QString>>& ilk) {
    // The three side lists are replaced before the base class fills the rows, because its model
    // reset makes the views ask data() again, and data() must then find the marks of the new rows,
    // not of the old ones.
    kaynak_ = S.satir_kaynagi;
    duzeltilen_ = S.duzeltilen;
    ilk_ = ilk;
    CsvSatirModeli::doldur(S.satirlar, basliklar);
}

void GiderSatirModeli::bosalt() {
    kaynak_.clear();
    duzeltilen_.clear();
    ilk_.clear();
    CsvSatirModeli::doldur({}, {});
}

// Gives the record number and the line within that record which a table row came from. A row
// outside the list gives no value, so callers test the result before they use it.
std::optional<QPair<int, int>> GiderSatirModeli::kaynak(int satir) const {
    if (satir < 0 || satir >= kaynak_.size()) return std::nullopt;
    return kaynak_[satir];
}

QVariant GiderSatirModeli::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= satirlar_.size() || i.column() >= basliklar_.size()) return {};
    const QString& sutun = basliklar_[i.column()];
    // The list of edited columns may be shorter than the rows; a row beyond its end counts as
    // unedited instead of being read out of range.
    const bool elle = i.row() < duzeltilen_.size() && duzeltilen_[i.row()].contains(sutun);
    switch (rol) {
    case Qt::DisplayRole:
    // The editor gets the same text as the display, so an edit starts from what the cell shows.
    case Qt::EditRole: return satirlar_[i.row()].value(sutun);
    case Qt::FontRole:
        if (elle) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::ForegroundRole:
        if (elle) return QColor(bicim::RENK_NOT_PROGRAM);
        return {};
    case Qt::ToolTipRole:
        if (elle)
            return QStringLiteral("Elle değiştirildi · program: %1")
                .arg(i.row() < ilk_.size() ? ilk_[i.row()].value(sutun) : QString());
        return {};
    default: return {};
    }
}

Qt::ItemFlags GiderSatirModeli::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// Changes no row here. It only passes the typed text on as a request; the cell keeps its old text
// until _hucre_duzenlendi has stored the edit and the model is filled again.
bool GiderSatirModeli::setData(const QModelIndex& i, const QVariant& deger, int rol) {
    if (rol != Qt::EditRole || !i.isValid() || i.row() >= satirlar_.size()) return false;
    Q_EMIT duzeltme_istendi(i.row(), i.column(), deger.toString());
    return true;
}

// ---- Production ----

std::optional<ig::GiderSonucu> SekmeGiderler::uret() {
    if (!firma) return std::nullopt;
    try {
        sonuc = ig::hizli_fis_uret(firma->ad);
    } catch (...) {
        const QString c = cumle();
        // A failed production also drops the earlier result, so the state line built next no
        // longer speaks of it. The failure text is set after _durumu_kur() so that it is what
        // stays in the label.
        sonuc.reset();
        Q_EMIT bilgi(c);
        _durumu_kur();
        not_etiketi->setText(QStringLiteral("⚠ ") + c);
        return std::nullopt;
    }
    _satirlari_doldur();
    QString not_ = QStringLiteral("%1 · %2 satır").arg(QFileInfo(sonuc->yol).fileName()).arg(sonuc->satir_sayisi());
    if (!sonuc->uyarilar.isEmpty()) not_ += QStringLiteral("  ·  ") + sonuc->uyarilar.join(QStringLiteral(" · "));
    if (!sonuc->atlananlar.isEmpty()) {
        QStringList l;
        // At most five skipped records are named, to keep the note short. One without a seller
        // name appears by its number, for example "#12", and as "#0" when its number is not
        // numeric.
        for (const ig::Atlanan& a : sonuc->atlananlar.mid(0, 5)) {
            QString kim = fis_ortak::json_metin(fis_ortak::json_al(a.kayit, "satici")).trimmed();
            if (kim.isEmpty()) {
                const Json& n = fis_ortak::json_al(a.kayit, "no");
                kim = QStringLiteral("#%1").arg(n.is_number() ? int(n.get<double>()) : 0);
            }
            l << QStringLiteral("%1 (%2)").arg(kim, a.sebep);
        }
        not_ += QStringLiteral("\nAtlanan: ") + l.join(QStringLiteral("; "));
    }
    satir_notu->setText(not_);
    // Success brings the first page to the front; callers that must not move the user go through
    // _sekmeyi_koruyarak_uret().
    sayfalar->setCurrentIndex(0);
    _durumu_kur();
    Q_EMIT bilgi(QStringLiteral("Gider Hızlı Fiş CSV'si hazır: %1 satır · brüt %2")
                     .arg(sonuc->satir_sayisi())
                     .arg(bicim::para(sonuc->brut)));
    Q_EMIT degisti();
    return sonuc;
}

void SekmeGiderler::_sekmeyi_koruyarak_uret() {
    const int sekme = sayfalar->currentIndex();
    // The page is put back only after a success, since a failed uret() returns before it switches
    // pages.
    if (uret()) sayfalar->setCurrentIndex(sekme);
}

void SekmeGiderler::_satirlari_doldur() {
    if (!sonuc || !firma) return;
    // While this is set, _hucre_duzenlendi ignores edit requests, so rebuilding the table cannot
    // be taken for typing.
    _satir_doldurma = true;
    const int yatay = tablo_satirlar->horizontalScrollBar()->value();
    const int dikey = tablo_satirlar->verticalScrollBar()->value();
    QStringList basliklar = sonuc->basliklar;
    if (basliklar.isEmpty() && !sonuc->satirlar.isEmpty()) basliklar = sonuc->satirlar.first().keys();
    try {
        // The choice lists are optional: if reading them fails, the table is still filled and the
        // editor just has none to offer.
        delege->secenekler = ig::csv_secenekleri(firma->ad);
    } catch (...) {
        delege->secenekler.clear();
    }
    delege->basliklar = basliklar;
    // The manual edits of every record, archived ones included.
    QHash<int, Json> alanlar;
    try {
        for (const Json& k : ig::kayitlar(firma->ad)) {
            const Json& n = fis_ortak::json_al(k, "no");
            // Keyed by record number, since a row's source names its record by that number;
            // records without a numeric one are left out.
            if (n.is_number()) alanlar.insert(int(n.get<double>()), fis_ortak::json_al(k, "csv_alanlar"));
        }
    } catch (...) {
        alanlar.clear();
    }
    QList<QMap<QString, QString>> ilk;
    // One map is added per row, even an empty one when the source or the edit list is shorter, so
    // that an index in ilk always means the same row as in the model.
    for (int r = 0; r < sonuc->satirlar.size(); ++r) {
        QMap<QString, QString> m;
        if (r < sonuc->satir_kaynagi.size() && r < sonuc->duzeltilen.size()) {
            const auto [no, j] = sonuc->satir_kaynagi[r];
            for (const QString& s : sonuc->duzeltilen[r]) m.insert(s, ilk_deger(alanlar.value(no), j, s));
        }
        ilk << m;
    }
    satir_modeli->doldur(*sonuc, basliklar, ilk);
    tablo_satirlar->resizeColumnsToContents();
    for (int c = 0; c < satir_modeli->columnCount(); ++c)
        if (tablo_satirlar->columnWidth(c) > SUTUN_SINIRI) tablo_satirlar->setColumnWidth(c, SUTUN_SINIRI);
    // The layout is done now because a scroll bar cuts a value to its present range; setting the
    // old positions before the range is known again could lose them.
    tablo_satirlar->doItemsLayout();
    tablo_satirlar->horizontalScrollBar()->setValue(yatay);
    tablo_satirlar->verticalScrollBar()->setValue(dikey);
    _satir_doldurma = false;
}

// ---- Cell edits ----

void SekmeGiderler::_hucre_duzenlendi(int satir, int sutun, const QString& yazilan) {
    if (_satir_doldurma || !sonuc || !firma) return;
    const auto kaynak = satir_modeli->kaynak(satir);
    const QStringList& basliklar = satir_modeli->basliklar();
    if (!kaynak || sutun < 0 || sutun >= basliklar.size() || satir >= sonuc->satirlar.size()) return;
    const QString baslik = basliklar[sutun];
    const QString yeni = yazilan.trimmed();
    const QString eski = sonuc->satirlar[satir].value(baslik).trimmed();
    // Both sides are trimmed, so adding only spaces around the text is no edit and stores nothing.
    if (yeni == eski) return;
    const auto [no, j] = *kaynak;
    // Used where nothing was stored: refilling from the unchanged result shows the old text again.
    const auto geri_doldur = [this] { QTimer::singleShot(0, this, [this] { _satirlari_doldur(); }); };
    if (baslik == VKN_SUTUNU) {
        // The tax number is checked and stored as digits only. A non-empty answer from sorun() is
        // the refusal shown to the user.
        const QString rakam = cekirdek::vergi_kimlik::rakamlar(yeni);
        if (const QString s = cekirdek::vergi_kimlik::sorun(rakam); !s.isEmpty()) {
            Q_EMIT bilgi(s);
            geri_doldur();
            return;
        }
        try {
            ig::kayit_guncelle(firma->ad, no, Json{{"vkn", rakam.toStdString()}});
        } catch (...) {
        }
    } else {
        // A ";" or a line break would split Velon's row; an amount column takes only an amount.
        const CsvHucreDenetimi d = csv_hucre_denetimi(baslik, yazilan);
        if (!d.red.isEmpty()) {
            Q_EMIT bilgi(d.red);
            geri_doldur();
            return;
        }
        // The check may rewrite an amount, so text that differs from the cell can still come out
        // equal to it; that needs no correction and no new CSV.
        if (d.deger == eski) {
            geri_doldur();
            return;
        }
        try {
            ig::csv_duzeltme_yaz(firma->ad, no, j, baslik, d.deger, eski);
        } catch (...) {
        }
    }
    QTimer::singleShot(0, this, [this] { _sekmeyi_koruyarak_uret(); });
}

// ---- Taking documents out, undoing edits ----

QList<int> SekmeGiderler::_secili_satir_nolari() const {
    QModelIndexList satirlar = tablo_satirlar->selectionModel()->selectedRows();
    // The selection comes in no promised order; sorting by row yields the record numbers from top
    // to bottom. A document with several lines counts once: rows of records 7, 7 and 9 give 7, 9.
    std::sort(satirlar.begin(), satirlar.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QList<int> nolar;
    for (const QModelIndex& i : satirlar)
        if (const auto k = satir_modeli->kaynak(i.row()); k && !nolar.contains(k->first)) nolar << k->first;
    return nolar;
}

void SekmeGiderler::satir_cikar(const QList<int>& nolar_) {
    if (!firma) return;
    // An empty argument means the rows selected in the table.
    const QList<int> nolar = nolar_.isEmpty() ? _secili_satir_nolari() : nolar_;
    if (nolar.isEmpty()) {
        Q_EMIT bilgi(QStringLiteral("Önce CSV'den çıkarılacak satırı seçin."));
        return;
    }
    for (const int no : nolar) {
        try {
            // Only the state goes back to draft; the record itself stays in the pool and can be
            // made ready again.
            ig::kayit_guncelle(firma->ad, no, Json{{"durum", ig::TASLAK.toStdString()}});
        } catch (...) {
        }
    }
    _doldur();
    Q_EMIT bilgi(QStringLiteral("%1 belge CSV'den çıkarıldı (kayıt silinmedi — Gider Kayıtları'nda HAZIR tikiyle geri alınır).")
                     .arg(nolar.size()));
    _sekmeyi_koruyarak_uret();
}

void SekmeGiderler::duzeltmeleri_geri_al(const QList<int>& nolar_) {
    if (!firma) return;
    QList<int> nolar = nolar_.isEmpty() ? _secili_satir_nolari() : nolar_;
    // With neither an argument nor a selection, the undo covers all active records of the firm.
    if (nolar.isEmpty()) {
        try {
            for (const Json& k : ig::aktif_kayitlar(firma->ad)) {
                const Json& n = fis_ortak::json_al(k, "no");
                if (n.is_number()) nolar << int(n.get<double>());
            }
        } catch (...) {
            // A read that broke off midway must not undo a random part of the records, so the
            // partial list is dropped.
            nolar.clear();
        }
    }
    int n = 0;
    try {
        n = nolar.isEmpty() ? 0 : ig::csv_duzeltme_sifirla(firma->ad, nolar);
    } catch (...) {
        n = 0;
    }
    Q_EMIT bilgi(n > 0 ? QStringLiteral("%1 belgenin elle düzeltmesi kaldırıldı.").arg(n)
                       : QStringLiteral("Kaldırılacak elle düzeltme yok."));
    // Without a removed correction the CSV would come out the same, so it is not produced again.
    if (n > 0) _sekmeyi_koruyarak_uret();
}

// ---- CSV deletion ----

void SekmeGiderler::csv_sil() {
    if (!firma) return;
    if (!bicim::onay_sor(this, QStringLiteral("Üretilen CSV'yi sil"),
                         QStringLiteral("Bu firmanın üretilmiş gider CSV'leri silinsin mi? Gider kayıtları yerinde kalır."),
                         QStringLiteral("Sil"), {}, false, true))
        return;
    QStringList silinen;
    try {
        silinen = ig::csv_sil(firma->ad);
    } catch (...) {
        silinen.clear();
    }
    _sonucu_birak();
    _durumu_kur();
    Q_EMIT bilgi(QStringLiteral("%1 CSV silindi.").arg(silinen.size()));
    Q_EMIT degisti();
}

} // namespace arayuz::sekme_isletme
