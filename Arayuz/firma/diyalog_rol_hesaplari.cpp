/*
 * Lets the user tie bank-rule roles to ledger accounts for one company and save the result in one
 * go. The constructor loads the chart, selectable accounts, roles, saved mappings and suggestions,
 * builds one table row per role, and picks a starting account for each. After that, `secim` (role
 * to account) and `ek` (role to extra words) are the real state, and the table only mirrors them.
 * Account changes go through `_ata` and word changes through `ek_duzenle`; both end in
 * `_durumu_yaz`, which recounts and rewrites the status line. Saving turns the two maps into JSON
 * with `eslemeler` and hands it to the store, while closing compares that JSON with the one taken
 * at opening.
 */
#include "Arayuz/firma/diyalog_rol_hesaplari.h"

#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/firma/diyalog_banka.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Banka_Aktarim/kurallar.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace arayuz {

namespace b = bicim;
namespace rh = cekirdek::rol_hesaplari;

namespace diyalog_rol_hesaplari {

// Without a chart the other counts are meaningless, since nothing can be chosen, so that message
// stands alone. Otherwise a sentence on the selection comes first and up to two warnings are
// appended to it.
QString durum_metni(const Durum& d) {
    if (!d.plan_var)
        return QStringLiteral("Hesap planı okunamadı — hesap seçilemez, önce Firma Yönetimi › Hesap Planı Yükle.");
    // With secili = 5 and oneri = 2 the text starts "5 rol için hesap seçili · 2 tanesi ÖNERİ
    // (mavi), kontrol edin."; with oneri = 0 the second part is an empty string and the full stop
    // follows "seçili" directly.
    QString m = d.secili == 0
                    ? QStringLiteral("Hiç eşleme yok — kaydederseniz ortak kural uygulanmaz (varsa kayıt silinir).")
                    : QStringLiteral("%1 rol için hesap seçili%2. Kaydettikten sonra üretilmiş şablonlar bayat sayılır — "
                                     "yeniden üretin.")
                          .arg(QString::number(d.secili),
                               d.oneri > 0 ? QStringLiteral(" · %1 tanesi ÖNERİ (mavi), kontrol edin").arg(d.oneri)
                                           : QString());
    if (d.hesapsiz_kelimeli > 0)
        m += QStringLiteral(" ⚠ %1 rolde kelime eklediniz ama hesap seçmediniz — hesap seçilmeyen rol uygulanmaz.")
                 .arg(d.hesapsiz_kelimeli);
    if (d.eski_gecersiz > 0)
        m += QStringLiteral(" ⚠ %1 fatura rolünde eski kayıt doğrudan gider hesabını gösteriyordu ve uygulanmıyor — fatura "
                            "ile giderleşen ödemeler cariye (320 · 329 · 336) yazılır; Kaydet eski kaydı düşürür.")
                 .arg(d.eski_gecersiz);
    return m;
}

// With eight general words and the extra word TRCELL this gives "+ TRCELL  |  " followed by the
// first six general words and " …". The company's words are not shortened, so they stay visible at
// the front even when the column cuts the rest.
QString kelime_metni(const QStringList& genel, const QStringList& ek) {
    QString m = genel.mid(0, 6).join(QStringLiteral(" · "));
    if (genel.size() > 6) m += QStringLiteral(" …");
    if (!ek.isEmpty()) m = QStringLiteral("+ ") + ek.join(QStringLiteral(" · ")) + QStringLiteral("  |  ") + m;
    return m;
}

// The tooltip lists the words in full, one per line, because the cell itself shows at most six
// general ones. The section for the company's words is left out when there are none.
QString kelime_ipucu(const QStringList& genel, const QStringList& ek) {
    QStringList l;
    if (!ek.isEmpty()) l << QStringLiteral("Sizin eklediğiniz kelimeler:") << ek << QString();
    l << QStringLiteral("Genel kelimeler (Türkçe harf katlanır):") << genel << QString()
      << QStringLiteral("Çift tıklayın: bu firma için kelime ekleyin / çıkarın.");
    return l.join(u'\n');
}

} // namespace diyalog_rol_hesaplari

namespace {
namespace dr = diyalog_rol_hesaplari;

const QString UST_NOT = QStringLiteral(
    "Her rol için hesabı BİR KEZ seçin — firmanın BÜTÜN banka hesaplarında geçerli olur. Hesabın kendi kural "
    "dosyasındaki kurallar önce denenir; rol kuralları onların arkasından gelir. Kullanmadığınız rolü boş bırakın. "
    "Bankanız başka bir kelime yazıyorsa (ör. TRCELL) AÇIKLAMADA ARANAN hücresine çift tıklayıp ekleyin. Fatura ile "
    "giderleşen ödemeler (telefon · elektrik/su · aidat · kira · sigorta · HGS) yalnız cari/borç hesabına (320 · 329 · "
    "336) yazılır.");
const QString YARDIM = QStringLiteral(
    "Öneri MAVİ gelir ve kaydedilene kadar bir tahmindir. Hesap düğmesine tıklayıp değiştirebilir, 'Sil' "
    "ile boşaltabilirsiniz.\n\nAnahtarlar genel kuralda durur (Kurallar/banka_aktarim_genel_kurallar.json → roller); bir "
    "hesapta rol kurallarını tümüyle kapatmak için o hesabın kural dosyasına \"ortak_roller\": false yazılır.");

// Reads one text field leniently: a null value, a missing key or a value that is not a string
// gives an empty string. The constructor and `degisti` rely on this for roles that have no saved
// entry.
QString yazi(const altyapi::Json& j, const char* anahtar) {
    return j.is_object() && j.contains(anahtar) && j[anahtar].is_string()
               ? QString::fromStdString(j[anahtar].get<std::string>()).trimmed()
               : QString();
}
// Same leniency for a list of texts: entries that are not strings are skipped, and the rest keep
// their order and are not trimmed. Order matters because `degisti` compares lists with `!=`.
QStringList yazilar(const altyapi::Json& j, const char* anahtar) {
    QStringList l;
    if (j.is_object() && j.contains(anahtar) && j[anahtar].is_array())
        for (const auto& e : j[anahtar])
            if (e.is_string()) l << QString::fromStdString(e.get<std::string>());
    return l;
}
} // namespace

RolHesaplariDiyalogu::RolHesaplariDiyalogu(const cekirdek::firma::Firma& f, QWidget* ust, const std::optional<Plan>& p)
    : QDialog(ust), firma(f) {
    setWindowTitle(QStringLiteral("Ortak hesap tanımları — %1").arg(firma.ad));
    resize(1000, 560);
    // A chart given by the caller is used as it is; otherwise it is read from the company's
    // folder. An empty chart counts as no chart, which disables the account buttons and saving.
    plan = p ? *p : rh::plan_oku(firma.dizin);
    plan_var = !plan.isEmpty();
    secenekler = rh::secenekler(firma.dizin, plan);
    roller = rh::roller();
    kayit = rh::oku(firma.dizin);
    // A record that is not an object is treated as having no saved mappings, so the lookups by
    // role code below can assume an object.
    if (!kayit.is_object()) kayit = Json::object();
    // Needs the chart and the account list, so it comes after both. The suggestions are worked out
    // once here, and the "Önerileri Doldur" button reuses them.
    oneriler = rh::oner(firma.dizin, plan, secenekler);

    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(16, 14, 16, 14);
    d->setSpacing(8);
    auto* ust_not = new QLabel(UST_NOT, this);
    ust_not->setObjectName(QStringLiteral("altbaslik"));
    ust_not->setWordWrap(true);
    ust_not->setTextFormat(Qt::PlainText);
    d->addWidget(ust_not);

    tablo = new QTableWidget(0, 4, this);
    tablo->setHorizontalHeaderLabels(
        {QStringLiteral("ROL"), QStringLiteral("AÇIKLAMADA ARANAN"), QStringLiteral("HESAP"), QStringLiteral("KAYNAK")});
    // Rows must stay in the order they were added: `_ata` finds a row's account button by using
    // the row number as an index into `hesap_dugmeleri`.
    tablo->setSortingEnabled(false);
    tablo->verticalHeader()->setVisible(false);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    // No editing in place, so a double click is free to open the word editor connected further
    // down.
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setWordWrap(false);
    // The cells' vertical padding would take its height from the account cell's buttons.
    tablo->setStyleSheet(QStringLiteral("QTableWidget::item { padding: 0px 8px; }"));
    auto* bas = tablo->horizontalHeader();
    bas->setSectionResizeMode(ROL, QHeaderView::ResizeToContents);
    bas->setSectionResizeMode(KELIME, QHeaderView::Stretch);
    bas->setSectionResizeMode(HESAP, QHeaderView::Fixed);
    // KAYNAK follows its contents up to a bound (a rule file's name can be long; the whole
    // text is in the tooltip), so the words keep their room.
    bas->setSectionResizeMode(KAYNAK, QHeaderView::Interactive);
    tablo->setColumnWidth(HESAP, 300);
    d->addWidget(tablo, 1);

    // The status label and the save button must exist before the rows are filled, because each
    // `_ata` call ends in `_durumu_yaz`, which writes to both.
    durum = new QLabel(this);
    durum->setWordWrap(true);
    durum->setTextFormat(Qt::PlainText);
    QSizePolicy sp = durum->sizePolicy();
    sp.setHeightForWidth(true);
    durum->setSizePolicy(sp);
    d->addWidget(durum);

    auto* dugmeler = new QHBoxLayout;
    dugme_oneri = new QPushButton(QStringLiteral("Önerileri Doldur"), this);
    dugme_oneri->setToolTip(QStringLiteral(
        "BOŞ satırları öneriyle doldurur: firmanın mevcut kurallarından (aynı anahtarla yazılmış kural varsa hedefi) ya "
        "da hesap planı adından. Dolu satıra dokunmaz."));
    dugme_vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    dugme_kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    dugme_kaydet->setObjectName(QStringLiteral("birincil"));
    dugme_kaydet->setDefault(true);
    dugmeler->addWidget(dugme_oneri);
    dugmeler->addWidget(b::soru_balonu(YARDIM, this));
    dugmeler->addStretch(1);
    dugmeler->addWidget(dugme_vazgec);
    dugmeler->addWidget(dugme_kaydet);
    d->addLayout(dugmeler);

    // The rows, in the general list's order.
    for (const rh::Rol& r : roller) {
        const int s = tablo->rowCount();
        tablo->insertRow(s);
        auto* rol = new QTableWidgetItem(r.ad);
        // The role code stored here is the row's identity. `_satir`, `_kelime_hucresi` and the
        // double-click handler read it back, so the visible name can change freely.
        rol->setData(Qt::UserRole, r.kod);
        QString ipucu = QStringLiteral("Rol kodu: %1").arg(r.kod);
        if (r.fatura)
            ipucu += QStringLiteral("\n\nFatura ile giderleşir: banka ödemesi tedarikçinin cari/borç hesabına (320 · 329 · "
                                    "336) yazılır, gider hesabı seçilemez.");
        rol->setToolTip(ipucu);
        // The three items are set before anything looks the row up: `_satir` and `_kaynak` use the
        // items without a null check.
        tablo->setItem(s, ROL, rol);
        tablo->setItem(s, KELIME, new QTableWidgetItem);
        tablo->setItem(s, KAYNAK, new QTableWidgetItem);

        auto* hucre = new QWidget(tablo);
        auto* h = new QHBoxLayout(hucre);
        h->setContentsMargins(2, 1, 2, 1);
        h->setSpacing(4);
        // The table's font, not the code font: code and name fit the fixed column.
        auto* hesap = new QPushButton(diyalog_oneri::_HESAP_SEC_METNI, hucre);
        hesap->setObjectName(QStringLiteral("hesapSec"));
        hesap->setEnabled(plan_var);
        auto* sil = new QPushButton(QStringLiteral("Sil"), hucre);
        sil->setObjectName(QStringLiteral("tehlikeli"));
        sil->setFixedWidth(sil->sizeHint().width());
        sil->setToolTip(QStringLiteral("Bu rolün hesabını kaldır — Kaydet'e basınca bütün banka hesaplarından düşer"));
        h->addWidget(hesap, 1);
        h->addWidget(sil);
        tablo->setCellWidget(s, HESAP, hucre);
        // Must come before the first `_ata` for this role, which fetches the button from this
        // list.
        hesap_dugmeleri << hesap;
        // The lambdas keep their own copy of the code, since the loop variable is gone by the time
        // a button is clicked.
        const QString kod = r.kod;
        connect(hesap, &QPushButton::clicked, this, [this, kod] { _hesap_sec(kod); });
        connect(sil, &QPushButton::clicked, this, [this, kod] { _ata(kod, {}, {}, {}, false); });

        // The row's first account.
        const Json kayitli = kayit.contains(kod.toStdString()) ? kayit[kod.toStdString()] : Json();
        // Inserts an entry even when the role has no saved words, so an empty list in `ek` means
        // the same as no entry. The words cell is drawn from `ek` and therefore follows.
        ek.insert(kod, yazilar(kayitli, "ek_anahtarlar"));
        _kelime_hucresi(s);
        const QString eski = yazi(kayitli, "kod");
        const auto o = oneriler.constFind(kod);
        // The starting account is chosen in this order: a saved code the target rule still
        // accepts, then a suggestion, then none. A refused saved code falls back to the suggestion
        // in the same way.
        if (!eski.isEmpty()) {
            const auto [uygun, sebep] = banka_aktarim::rol_hedefi_uygun(r.json(), eski);
            if (!uygun) {
                // A mapping the target rule refuses now is never a selection: the next save drops it.
                ++eski_gecersiz;
                if (o != oneriler.cend()) {
                    // `_ata` writes its own tooltip on the source cell, so the reason for the
                    // refusal is set after it.
                    _ata(kod, o->kod, o->ad, o->kaynak, true);
                    tablo->item(s, KAYNAK)->setToolTip(sebep);
                } else {
                    // With no suggestion the row stays unselected, and the source cell shows the
                    // old code as a warning with the reason in its tooltip. `_ata` is not called
                    // here, because clearing the row would blank that cell.
                    _kaynak(s, QStringLiteral("eski %1 uygulanmıyor").arg(eski), b::RENK_UYARI, sebep);
                }
                continue;
            }
            _ata(kod, eski, yazi(kayitli, "ad"), QStringLiteral("kayıtlı"), false);
        } else if (o != oneriler.cend()) {
            _ata(kod, o->kod, o->ad, o->kaynak, true);
        } else {
            _ata(kod, {}, {}, {}, false);
        }
    }
    _boyutla();
    // Taken after the rows hold their starting accounts and before the user can act. `reject`
    // compares against it, so suggestions filled in by the dialog itself do not count as unsaved
    // work.
    acilis_eslemeleri = eslemeler();
    connect(tablo, &QTableWidget::cellDoubleClicked, this, [this](int satir, int sutun) {
        // Double clicks on the source column do nothing; the account column is served by its own
        // buttons.
        if (sutun != ROL && sutun != KELIME) return;
        if (QTableWidgetItem* o = tablo->item(satir, ROL)) ek_duzenle(o->data(Qt::UserRole).toString());
    });
    connect(dugme_oneri, &QPushButton::clicked, this, [this] { oneri_doldur(); });
    connect(dugme_kaydet, &QPushButton::clicked, this, [this] { kaydet(); });
    connect(dugme_vazgec, &QPushButton::clicked, this, [this] { reject(); });
    _durumu_yaz();
}

// Fits row heights and the two content-driven columns. It runs at the end of the constructor and
// again on show, because button sizes measured before the style sheet applies can be too small.
void RolHesaplariDiyalogu::_boyutla() {
    tablo->resizeRowsToContents();
    // A row is at least as tall as its account cell wants, so the buttons are never cut.
    for (int s = 0; s < tablo->rowCount(); ++s)
        if (QWidget* h = tablo->cellWidget(s, HESAP))
            tablo->setRowHeight(s, std::max(tablo->rowHeight(s), h->sizeHint().height() + 2));
    tablo->resizeColumnToContents(KAYNAK);
    // At most 180 pixels: contents that want 240 are cut to 180, and contents that want 90 keep
    // 90.
    tablo->setColumnWidth(KAYNAK, std::min(tablo->columnWidth(KAYNAK), 180));
    // The account column holds the widest account cell (the "choose" caption included), so
    // no button text is cut.
    int hesap_en = 300;
    for (int s = 0; s < tablo->rowCount(); ++s)
        if (QWidget* h = tablo->cellWidget(s, HESAP)) {
            // The style sheet's padding counts in the buttons' widths.
            for (QPushButton* b : h->findChildren<QPushButton*>()) b->ensurePolished();
            // Drops the layout's cached size, so the hint read next includes the padding that
            // polishing has just applied. A cell wanting 340 makes the column 364; one wanting 250
            // gives 274, and the minimum of 300 holds.
            h->layout()->invalidate();
            hesap_en = std::max(hesap_en, h->sizeHint().width() + 24);
        }
    tablo->setColumnWidth(HESAP, hesap_en);
}

void RolHesaplariDiyalogu::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    _boyutla();  // the style sheet's paddings apply only now
}

// Linear search by role code; -1 means no such row, and callers stop on it.
int RolHesaplariDiyalogu::_satir(const QString& rol) const {
    for (int s = 0; s < tablo->rowCount(); ++s)
        if (tablo->item(s, ROL)->data(Qt::UserRole).toString() == rol) return s;
    return -1;
}

// The pointer goes into `roller`, which is filled in the constructor and not changed afterwards,
// so it stays valid while a modal dialog is open. Null for an unknown code.
const rh::Rol* RolHesaplariDiyalogu::_rol(const QString& kod) const {
    for (const rh::Rol& r : roller)
        if (r.kod == kod) return &r;
    return nullptr;
}

// An empty `ipucu` makes the text its own tooltip, so a source name cut by the column's width
// limit can still be read in full.
void RolHesaplariDiyalogu::_kaynak(int satir, const QString& metin, const char* renk, const QString& ipucu) {
    QTableWidgetItem* o = tablo->item(satir, KAYNAK);
    o->setText(metin);
    o->setForeground(QColor(renk));
    o->setToolTip(ipucu.isEmpty() ? metin : ipucu);
}

// Redraws the words cell from `ek`, so callers update the map first. Bold type and a different
// colour mark rows where the company has added words.
void RolHesaplariDiyalogu::_kelime_hucresi(int satir) {
    const QString kod = tablo->item(satir, ROL)->data(Qt::UserRole).toString();
    const rh::Rol* r = _rol(kod);
    const QStringList genel = r ? r->anahtarlar : QStringList();
    const QStringList ekler = ek.value(kod);
    QTableWidgetItem* o = tablo->item(satir, KELIME);
    o->setText(dr::kelime_metni(genel, ekler));
    o->setToolTip(dr::kelime_ipucu(genel, ekler));
    QFont yazi_tipi = o->font();
    yazi_tipi.setBold(!ekler.isEmpty());
    o->setFont(yazi_tipi);
    o->setForeground(QColor(ekler.isEmpty() ? b::RENK_SOLUK : b::RENK_NOT_KULLANICI));
}

// The one place that changes `secim`, keeping the map, the button and the source cell in step. An
// empty code after trimming clears the role, so a role present in `secim` has a non-empty account
// code. An unknown role is ignored.
void RolHesaplariDiyalogu::_ata(const QString& rol, const QString& kod_, const QString& ad, const QString& kaynak,
                               bool oneri) {
    const int s = _satir(rol);
    if (s < 0) return;
    const QString kod = kod_.trimmed();
    QPushButton* d = hesap_dugmeleri.value(s);
    if (kod.isEmpty()) {
        secim.remove(rol);
        d->setText(diyalog_oneri::_HESAP_SEC_METNI);
        d->setStyleSheet(QString());
        d->setToolTip(QStringLiteral("Hesap seçilmedi — bu rol uygulanmaz"));
        _kaynak(s, QString(), b::RENK_SOLUK);
    } else {
        // A blank name is looked up in the chart by code. If the chart has none either, the name
        // stays empty and the `trimmed()` on the caption removes the blanks left after the code.
        const QString isim = ad.trimmed().isEmpty() ? plan.value(kod) : ad.trimmed();
        // The flag decides the blue colour and the suggestion count. Picking an account by hand
        // passes false, which turns a suggestion into a normal choice.
        secim.insert(rol, Secim{kod, isim, oneri});
        d->setText(QStringLiteral("%1  %2").arg(kod, isim).trimmed());
        d->setStyleSheet(oneri ? QStringLiteral("color: %1;").arg(QLatin1String(b::RENK_NOT_PROGRAM)) : QString());
        d->setToolTip(oneri ? QStringLiteral("ÖNERİ — %1. Kaydedene kadar tahmindir; tıklayıp değiştirin ya da 'Sil' "
                                             "ile boşaltın.")
                                  .arg(kaynak)
                            : QStringLiteral("Kayıtlı eşleme"));
        if (oneri)
            _kaynak(s, QStringLiteral("öneri: %1").arg(kaynak), b::RENK_NOT_PROGRAM);
        else
            _kaynak(s, kaynak, b::RENK_SOLUK);
    }
    _durumu_yaz();
}

// Opens the account picker for one role. Cancelling returns no value and leaves the row as it was.
void RolHesaplariDiyalogu::_hesap_sec(const QString& rol) {
    const rh::Rol* r = _rol(rol);
    if (!r) return;
    diyalog_banka::SecimIstegi istek;
    for (const rh::Secenek& s : secenekler)
        if (!r->fatura || banka_aktarim::rol_hedefi_uygun(r->json(), s.first).first) istek.secenekler << s;
    istek.etiket = QStringLiteral("%1 — hangi hesaba yazılsın?").arg(r->ad);
    istek.sec_metni = QStringLiteral("Bu Hesabı Kullan");
    if (const auto s = diyalog_banka::hesap_sec(istek, this))
        _ata(rol, s->first, plan.contains(s->first.trimmed()) ? plan.value(s->first.trimmed()) : s->second,
             QStringLiteral("seçildi"), false);
}

// Edits one role's extra words as text, one word per line. It leaves the role's account untouched,
// so words can exist for a role with no account; the status line then warns about it.
void RolHesaplariDiyalogu::ek_duzenle(const QString& rol_kodu) {
    const rh::Rol* r = _rol(rol_kodu);
    const int s = _satir(rol_kodu);
    if (!r || s < 0) return;
    QInputDialog g(this);
    // The multi-line editor is needed because the words are joined with line breaks, which a
    // single-line field cannot show as separate rows.
    g.setOption(QInputDialog::UsePlainTextEditForTextInput);
    g.setInputMode(QInputDialog::TextInput);
    g.setWindowTitle(QStringLiteral("Açıklamada aranacak kelimeler — %1").arg(r->ad));
    g.setLabelText(QStringLiteral("Banka ekstresinde bu ödemeyi tanıtan kelimeyi yazın (her satıra bir, en az 3 harf). Ör. "
                                  "TRCELL\nBu firmanın BÜTÜN banka hesaplarında geçerli olur. Silmek için satırı silin."));
    g.setTextValue(ek.value(rol_kodu).join(u'\n'));
    if (modal::ac(g) != QDialog::Accepted) return;
    // The cleaned list is what gets stored, so the cell may show something other than what was
    // typed. If nothing is left, the role's entry is removed.
    const QStringList temiz = rh::ek_temizle(g.textValue().split(u'\n'));
    if (temiz.isEmpty())
        ek.remove(rol_kodu);
    else
        ek.insert(rol_kodu, temiz);
    _kelime_hucresi(s);
    _durumu_yaz();
}

void RolHesaplariDiyalogu::oneri_doldur() {
    int n = 0;
    for (const rh::Rol& r : roller) {
        // Roles with an account are skipped, whether it was saved, picked or suggested. A row
        // emptied with "Sil" counts as empty, so its suggestion comes back.
        if (secim.contains(r.kod)) continue;
        const auto o = oneriler.constFind(r.kod);
        if (o == oneriler.cend()) continue;
        _ata(r.kod, o->kod, o->ad, o->kaynak, true);
        ++n;
    }
    // Must follow the loop: each `_ata` rewrites the status line through `_durumu_yaz` and would
    // wipe this message.
    durum->setText(n > 0 ? QStringLiteral("%1 rol öneriyle dolduruldu — mavi satırları kontrol edip Kaydet'e basın.").arg(n)
                         : QStringLiteral("Boş satır için öneri bulunamadı."));
}

// Recounts from the maps instead of adjusting running totals, so it can be called after any
// change. It also replaces whatever the status line held, including the reasons of a failed save.
void RolHesaplariDiyalogu::_durumu_yaz() {
    dr::Durum d;
    d.plan_var = plan_var;
    d.secili = int(secim.size());
    for (const Secim& s : secim)
        if (s.oneri) ++d.oneri;
    // Empty word lists are passed over, because the constructor inserts one for roles without
    // words.
    for (auto i = ek.cbegin(); i != ek.cend(); ++i)
        if (!i.value().isEmpty() && !secim.contains(i.key())) ++d.hesapsiz_kelimeli;
    // Counted at opening and not changed later: it describes entries in the saved record, not the
    // current selection.
    d.eski_gecersiz = eski_gecersiz;
    durum->setText(dr::durum_metni(d));
    // Only a failed save names the label, to give it the error look. Clearing the name restores
    // the normal look, and the test avoids restyling on each update.
    if (!durum->objectName().isEmpty()) {
        durum->setObjectName(QString());
        b::yeniden_cila(durum);
    }
    dugme_kaydet->setEnabled(plan_var);
}

// Walks `roller`, so codes that are not in the general list never reach the result. Suggestions go
// in like any other choice, which means that saving confirms them.
RolHesaplariDiyalogu::Json RolHesaplariDiyalogu::eslemeler() const {
    Json j = Json::object();
    for (const rh::Rol& r : roller) {
        const auto s = secim.constFind(r.kod);
        // A role without an account is left out together with its extra words; the words are
        // written only as part of an account's entry.
        if (s == secim.cend()) continue;
        Json e{{"kod", s->kod.toStdString()}, {"ad", s->ad.toStdString()}};
        if (const QStringList ekler = ek.value(r.kod); !ekler.isEmpty()) {
            Json l = Json::array();
            for (const QString& k : ekler) l.push_back(k.toStdString());
            e["ek_anahtarlar"] = l;
        }
        j[r.kod.toStdString()] = e;
    }
    return j;
}

// Compares the screen with the record read at opening, role by role. A role without a selection
// compares as an empty code, so clearing a saved account counts as a change, and so does a
// suggestion in a row that had nothing saved.
bool RolHesaplariDiyalogu::degisti() const {
    for (const rh::Rol& r : roller) {
        const std::string k = r.kod.toStdString();
        const Json kayitli = kayit.contains(k) ? kayit[k] : Json();
        const auto s = secim.constFind(r.kod);
        if ((s == secim.cend() ? QString() : s->kod) != yazi(kayitli, "kod")) return true;
        if (ek.value(r.kod) != yazilar(kayitli, "ek_anahtarlar")) return true;
    }
    return false;
}

// On failure the dialog stays open with the selections intact, so the user can correct them and
// try again. Without a chart it returns false and writes nothing.
bool RolHesaplariDiyalogu::kaydet() {
    if (!plan_var) return false;
    const rh::YazmaSonucu r = rh::yaz(firma.dizin, eslemeler(), plan);
    if (!r.tamam) {
        durum->setText(QStringLiteral("Kaydedilemedi: ") + r.sebepler.join(QStringLiteral(" · ")));
        // The style sheet picks the error look by object name, and Qt does not restyle a widget
        // when its name changes, hence the explicit refresh.
        durum->setObjectName(QStringLiteral("hata"));
        b::yeniden_cila(durum);
        return false;
    }
    kaydedildi = true;
    accept();
    return true;
}

// Besides "Vazgeç", Qt also sends Escape and the window's close button here, so the question
// covers each of those ways out. Example: the saved code is refused and a suggestion took its
// place at opening. `degisti` is then true, but `eslemeler()` still equals `acilis_eslemeleri`, so
// the dialog closes without asking.
void RolHesaplariDiyalogu::reject() {
    // Nothing touched since the dialog opened (its suggestions only): it closes without asking.
    if (kaydedildi || !plan_var || !degisti() || eslemeler() == acilis_eslemeleri) {
        QDialog::reject();
        return;
    }
    // Counted so the question can say how many of the unsaved choices are still suggestions.
    int oneri = 0;
    for (const Secim& s : secim)
        if (s.oneri) ++oneri;
    QMessageBox kutu(QMessageBox::Question, QStringLiteral("Kaydedilmemiş ortak hesaplar"),
                     QStringLiteral("Seçimler KAYDEDİLMEDİ%1.\n\nKaydetmeden kapatırsanız bu roller hiçbir banka "
                                    "hesabında uygulanmaz — ilgili hareketler bekleyen hesapta kalır.")
                         .arg(oneri > 0 ? QStringLiteral(" (%1 tanesi mavi öneri)").arg(oneri) : QString()),
                     QMessageBox::NoButton, this);
    kutu.setTextFormat(Qt::PlainText);
    QPushButton* kaydet_ = kutu.addButton(QStringLiteral("Kaydet"), QMessageBox::AcceptRole);
    QPushButton* kapat = kutu.addButton(QStringLiteral("Kaydetmeden Kapat"), QMessageBox::DestructiveRole);
    QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    kutu.setDefaultButton(kaydet_);
    // Escape inside the question means "Vazgeç": neither branch below runs and the dialog stays
    // open.
    kutu.setEscapeButton(vazgec);
    modal::ac(kutu);
    // If this save fails, `kaydet` does not close the dialog, and the reasons are on the status
    // line when the question disappears.
    if (kutu.clickedButton() == kaydet_)
        kaydet();
    else if (kutu.clickedButton() == kapat)
        QDialog::reject();
}

} // namespace arayuz
