/*
 * Shows what a stored synchronisation of the account plan changed, one record at a time, as a
 * searchable and sortable table. `satirlar` turns the JSON record into rows of five texts without
 * touching a widget, `_goster` fills the table with the record chosen in the box, and `_suz` then
 * hides the rows that do not match the search and updates the counter. The history is read once,
 * in the constructor, and the box is filled in the order of `kayitlar`, so the box index is the
 * record index. An empty history shows a note in place of box, search and table.
 */
#include "Arayuz/firma/diyalog_plan_farki.h"

#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/banka/plan_esitle.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace arayuz {

namespace b = bicim;
using altyapi::Json;

namespace diyalog_plan_farki {

namespace {
// Anything but a string reads as empty, so an oddly shaped value gives a blank cell instead of an
// exception.
QString yazi(const Json& j) { return j.is_string() ? QString::fromStdString(j.get<std::string>()) : QString(); }
// Returns a reference into the record, or to one static empty array when the key is missing or
// holds something else. A local array would be gone by the time the caller loops over it.
const Json& liste(const Json& kayit, const char* anahtar) {
    static const Json bos = Json::array();
    return kayit.contains(anahtar) && kayit[anahtar].is_array() ? kayit[anahtar] : bos;
}
QString oge(const Json& satir, size_t i) { return satir.is_array() && satir.size() > i ? yazi(satir[i]) : QString(); }
} // namespace

// Each row is kind, code, old name, new name, note. An added account has no old name and a deleted
// one no new name, so those cells stay empty; a renamed [102.01, A, B] becomes code 102.01, old A,
// new B. Added rows come first, then deleted, then renamed.
QList<QStringList> satirlar(const Json& kayit) {
    QList<QStringList> l;
    if (!kayit.is_object()) return l;
    for (const Json& s : liste(kayit, "eklenen")) l << QStringList{YENI, oge(s, 0), QString(), oge(s, 1), QString()};
    // Must live as long as `kullanilan`, which may refer to it.
    const Json bos = Json::object();
    const Json& kullanilan = kayit.contains("kullanilan_silinen") && kayit["kullanilan_silinen"].is_object()
                                 ? kayit["kullanilan_silinen"]
                                 : bos;
    for (const Json& s : liste(kayit, "silinen")) {
        const QString kod = oge(s, 0);
        QString not_;
        const std::string k = kod.toStdString();
        // The code being present is enough for the warning; the file names are filled in when its
        // value is a list.
        if (kullanilan.contains(k)) {
            QStringList dosyalar;
            if (kullanilan[k].is_array())
                for (const Json& d : kullanilan[k]) dosyalar << yazi(d);
            not_ = QStringLiteral("⚠ tanımlarınızda kullanılıyor: %1 — bu koda Velon fiş yazmaz")
                       .arg(dosyalar.join(QStringLiteral(", ")));
        }
        l << QStringList{SILINDI, kod, oge(s, 1), QString(), not_};
    }
    for (const Json& s : liste(kayit, "adi_degisen")) l << QStringList{ADI_DEGISTI, oge(s, 0), oge(s, 1), oge(s, 2), QString()};
    return l;
}

} // namespace diyalog_plan_farki

PlanFarkDiyalogu::PlanFarkDiyalogu(const cekirdek::firma::Firma& f, QWidget* ust) : QDialog(ust), firma(f) {
    namespace pe = cekirdek::plan_esitle;
    setWindowTitle(QStringLiteral("Hesap Planı — Velon Eşitlemeleri · %1").arg(firma.ad));
    resize(900, 560);
    try {
        kayitlar = pe::gecmis(firma.dizin);
    } catch (...) {
        kayitlar.clear();  // an unreadable history shows the empty note
    }
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(16, 14, 16, 14);
    d->setSpacing(8);

    const auto zaman = firma.plan_zamani();
    // Both the time and the name are needed; with either missing the plan is shown as not loaded.
    plan_satiri = new QLabel(zaman && !firma.plan_adi().isEmpty()
                                 ? QStringLiteral("Plan yüklendi: %1 · %2")
                                       .arg(zaman->toString(QStringLiteral("dd.MM.yyyy HH:mm")), firma.plan_adi())
                                 : QStringLiteral("Hesap planı yüklü değil."),
                             this);
    plan_satiri->setWordWrap(true);
    plan_satiri->setTextFormat(Qt::PlainText);
    d->addWidget(plan_satiri);

    esitleme_satiri_ = new QWidget(this);
    auto* es = new QHBoxLayout(esitleme_satiri_);
    es->setContentsMargins(0, 0, 0, 0);
    es->addWidget(new QLabel(QStringLiteral("Eşitleme:"), esitleme_satiri_));
    esitleme = new QComboBox(esitleme_satiri_);
    for (const Json& k : kayitlar) esitleme->addItem(QStringLiteral("%1 — %2").arg(pe::zaman_metni(k), pe::kayit_ozeti(k)));
    es->addWidget(esitleme, 1);
    d->addWidget(esitleme_satiri_);

    arama_satiri_ = new QWidget(this);
    auto* as = new QHBoxLayout(arama_satiri_);
    as->setContentsMargins(0, 0, 0, 0);
    arama = new QLineEdit(arama_satiri_);
    arama->setPlaceholderText(QStringLiteral("Hesap kodu ya da adı ara…"));
    arama->setClearButtonEnabled(true);
    sayac = new QLabel(arama_satiri_);
    sayac->setObjectName(QStringLiteral("altbaslik"));
    as->addWidget(arama, 1);
    as->addWidget(sayac);
    d->addWidget(arama_satiri_);

    bos_not = new QLabel(QStringLiteral("Bu firma için henüz Velon eşitlemesi yapılmadı. Firma Yönetimi'nde 'Planı "
                                        "Velon'dan Al' / 'Planı Velon ile Eşitle' düğmesiyle başlatın; her eşitlemenin "
                                        "sonucu burada görünür."),
                         this);
    bos_not->setObjectName(QStringLiteral("altbaslik"));
    bos_not->setWordWrap(true);
    d->addWidget(bos_not);

    tablo = new QTableWidget(0, 5, this);
    tablo->setHorizontalHeaderLabels({QStringLiteral("DEĞİŞİKLİK"), QStringLiteral("HESAP KODU"), QStringLiteral("ESKİ AD"),
                                      QStringLiteral("YENİ AD"), QStringLiteral("NOT")});
    tablo->verticalHeader()->hide();
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setWordWrap(false);
    tablo->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    tablo->horizontalHeader()->setStretchLastSection(true);
    const int genislik[] = {110, 120, 230, 230};
    for (int i = 0; i < 4; ++i) tablo->setColumnWidth(i, genislik[i]);
    d->addWidget(tablo, 1);

    auto* alt = new QHBoxLayout;
    auto* yon = new QLabel(QStringLiteral("Yön tektir: Velon → program. Velon'da hiçbir şey değiştirilmez."), this);
    yon->setObjectName(QStringLiteral("altbaslik"));
    dugme_kapat = new QPushButton(QStringLiteral("Kapat"), this);
    dugme_kapat->setDefault(true);
    alt->addWidget(yon, 1);
    alt->addWidget(dugme_kapat);
    d->addLayout(alt);

    const bool bos = kayitlar.isEmpty();
    bos_not->setVisible(bos);
    esitleme_satiri_->setVisible(!bos);
    arama_satiri_->setVisible(!bos);
    tablo->setVisible(!bos);

    connect(dugme_kapat, &QPushButton::clicked, this, &QDialog::accept);
    // Connected after the box is filled, because adding the first entry to an empty box already
    // changes its index. The first record is therefore shown by the direct call to `_goster`
    // below.
    connect(esitleme, &QComboBox::currentIndexChanged, this, [this](int i) { _goster(i); });
    connect(arama, &QLineEdit::textChanged, this, [this] { _suz(); });
    if (!bos) _goster(0);
}

void PlanFarkDiyalogu::_goster(int sira) {
    // Sorting must be off while the rows are filled: with it on, a cell set in the sort column can
    // move its row at once, and the next cells would land in another row.
    tablo->setSortingEnabled(false);
    tablo->setRowCount(0);
    // An index outside the history, such as the -1 of an empty box, gives an empty record and so
    // no rows.
    const Json kayit = sira >= 0 && sira < kayitlar.size() ? kayitlar[sira] : Json::object();
    const QList<QStringList> satirlar = diyalog_plan_farki::satirlar(kayit);
    tablo->setRowCount(int(satirlar.size()));
    for (int r = 0; r < satirlar.size(); ++r) {
        const QStringList& s = satirlar[r];
        for (int c = 0; c < 5; ++c) {
            auto* o = new QTableWidgetItem(s.value(c));
            if (c >= ESKI && !s.value(c).isEmpty()) o->setToolTip(s.value(c));
            // The qualified YENI is the text of the change kind; the bare YENI in `_suz` is a
            // column.
            if (c == DEGISIKLIK && s.value(c) == diyalog_plan_farki::YENI) o->setForeground(QColor(b::RENK_OK));
            if (c == DEGISIKLIK && s.value(c) == diyalog_plan_farki::SILINDI) o->setForeground(QColor(b::RENK_UYARI));
            if (c == KOD) o->setFont(b::kod_yazitipi());
            if (c == NOT && !s.value(c).isEmpty()) {
                o->setForeground(QColor(b::RENK_UYARI));
                o->setFont(b::kalin(9));
            }
            tablo->setItem(r, c, o);
        }
    }
    // Sorting comes back without a sort column: the rows keep their kind order until the
    // user clicks a header.
    tablo->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    tablo->setSortingEnabled(true);
    // The text still in the search field has to be applied to the new rows, and the counter still
    // shows the previous record.
    _suz();
}

void PlanFarkDiyalogu::_suz() {
    const QString anahtar = cekirdek::firma::arama_anahtari(arama->text());
    int gorunen = 0;
    for (int r = 0; r < tablo->rowCount(); ++r) {
        const auto hucre = [&](int c) { return tablo->item(r, c) ? tablo->item(r, c)->text() : QString(); };
        // Code, old name and new name are joined with blanks before folding, so a search may run
        // across neighbouring cells; kind and note are not searched. The typed text is folded the
        // same way, or the two would not compare.
        const QString metin = cekirdek::firma::arama_anahtari(
            QStringList{hucre(KOD), hucre(ESKI), hucre(YENI)}.join(u' '));
        const bool gorunur = anahtar.isEmpty() || metin.contains(anahtar);
        tablo->setRowHidden(r, !gorunur);
        gorunen += gorunur;
    }
    // Two matches among twelve rows read as 2 / 12. No rows at all means the chosen record holds
    // no difference, whatever the search text is.
    if (tablo->rowCount() > 0)
        sayac->setText(QStringLiteral("%1 / %2 değişiklik").arg(QString::number(gorunen), QString::number(tablo->rowCount())));
    else if (!kayitlar.isEmpty())
        sayac->setText(QStringLiteral("Bu eşitlemede fark yoktu."));
}

} // namespace arayuz
