// The result panel's rules tab: the shown account's rules in the order the engine tries them,
// moved, deleted with undo and spread at once through the core, and every change of the rule
// file carried into the statement listing with the engine's own first-match function.
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/firma/rol_hesaplari.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace arayuz::ekran_sonuc {

namespace {

namespace b = arayuz::bicim;
namespace kd = cekirdek::kural_duzen;
namespace on = cekirdek::oneri;
using cekirdek::banka_akis::KuralSatiri;

const QString ORTAK_IPUCU = QStringLiteral(
    "ORTAK kural — firmanın bütün banka hesaplarında geçerli. Düzenleme yeri: Bankalar › Ortak Hesaplar…; 'Sil' bu "
    "eşlemeyi bütün hesaplardan kaldırır (taşınamaz).");

// Shared rules are told apart by their order number alone: numbers from ROL_SIRA_TABANI upwards
// are theirs, the ones below belong to the account's own file.
bool ortak_mi(const KuralSatiri& k) { return k.sira >= kd::ROL_SIRA_TABANI; }

// A delete confirmation: "Kuralı Sil" destructive, "Vazgeç" the default and the escape button.
bool silme_onayi(QWidget* ust, const QString& baslik, const QStringList& satirlar) {
    QMessageBox kutu(QMessageBox::Question, baslik, satirlar.join(QStringLiteral("\n\n")), QMessageBox::NoButton, ust);
    QPushButton* sil = kutu.addButton(QStringLiteral("Kuralı Sil"), QMessageBox::DestructiveRole);
    QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    kutu.setDefaultButton(vazgec);
    kutu.setEscapeButton(vazgec);
    modal::ac(kutu);
    // Escape counts as "Vazgeç", so only a click on the delete button itself gives true.
    return kutu.clickedButton() == sil;
}

// To be called from within a catch block: the sentence comes from a call without arguments, made
// while the exception is still being handled.
void uyar(QWidget* ust, const QString& baslik) {
    modal::bildir(ust, QMessageBox::Warning, baslik, cekirdek::hata_metni::kullanici_cumlesi());
}

} // namespace

// Empty when no row changed and otherwise with a leading space, so callers can place it in their
// note without a test of their own.
QString EkranSonuc::_degisen_cumlesi(int n) {
    return n > 0 ? QStringLiteral(" Ekstrede %1 hareketin kararı değişti.").arg(n) : QString();
}

// ---- Building ----

QWidget* EkranSonuc::_kural_sekmesi_kur() {
    // Builds the tab with its tools above the table and the note below it. The buttons get their
    // state from _kural_arac_durumu, which runs once at the end so that nothing is offered before
    // a rule is selected.
    auto* s = new QWidget(sekmeler);
    auto* d = new QVBoxLayout(s);
    d->setContentsMargins(8, 8, 8, 8);
    d->setSpacing(6);
    auto* ust = new QWidget(s);
    auto* u = new QHBoxLayout(ust);
    u->setContentsMargins(0, 0, 0, 0);
    u->setSpacing(8);
    kural_ozet = new QLabel(ust);
    kural_ozet->setObjectName(QStringLiteral("altbaslik"));
    // Beside the buttons the count and its sentence wrap rather than lose their end.
    kural_ozet->setWordWrap(true);
    {
        // The width is ignored so that the buttons get their room first, and height for width lets
        // the label grow downwards when its text wraps. Without the flag the wrapped lines could
        // be cut.
        QSizePolicy p(QSizePolicy::Ignored, QSizePolicy::Preferred);
        p.setHeightForWidth(true);
        kural_ozet->setSizePolicy(p);
        kural_ozet->setMinimumWidth(0);
    }
    u->addWidget(kural_ozet, 1);
    dugme_kural_ekle = b::kucuk_dugme(
        QStringLiteral("Kural Ekle…"),
        QStringLiteral("Yeni eşleştirme kuralı yazar (içerir · ile başlar). Kural dosyanın SONUNA eklenir — mevcut sıra "
                       "muhasebe kararıdır, araya girip sessizce davranış değiştirmez."),
        ust);
    dugme_kural_duzenle = b::kucuk_dugme(
        QStringLiteral("Düzenle…"), QStringLiteral("Seçili kuralın anahtarını ve hedef hesabını değiştirir (sıra korunur)."), ust);
    dugme_kural_yukari = b::kucuk_dugme(
        QStringLiteral("▲"),
        QStringLiteral("Seçili kuralı bir sıra YUKARI taşır — üstteki kural önce denenir (ilk eşleşen kazanır)."), ust);
    dugme_kural_asagi = b::kucuk_dugme(QStringLiteral("▼"), QStringLiteral("Seçili kuralı bir sıra AŞAĞI taşır."), ust);
    dugme_kural_yay = b::kucuk_dugme(
        QStringLiteral("⇉ Tüm Hesaplara"),
        QStringLiteral("Seçili kuralı firmanın BÜTÜN banka hesaplarının kural dosyasına yazar. Aynı anahtarlı kural o "
                       "hesapta varsa hedefi güncellenir (sırası korunur), yoksa sona eklenir. Banka kodu, geçici hesap ve "
                       "fiş eki gibi hesaba ÖZEL alanlar taşınmaz."),
        ust);
    dugme_kural_sil = b::kucuk_dugme(
        QStringLiteral("Sil"),
        QStringLiteral("Seçili kuralı siler (onay sorulur). Silinen kural 'Geri Al' ile aynı sırasına döner; bir kopyası "
                       "da %1 altına yazılır.")
            .arg(QDir::toNativeSeparators(QStringLiteral("Firma_Ozel_Kurallar/.Eski/"))),
        ust);
    dugme_kural_sil->setObjectName(QStringLiteral("kucukSil"));
    dugme_kural_geri = b::kucuk_dugme(
        QStringLiteral("↶ Geri Al"),
        QStringLiteral("Az önce silinen kuralı ESKİ SIRASINA geri koyar — sıra muhasebe kararıdır, sona eklemek "
                       "davranışı değiştirirdi."),
        ust);
    // Both start hidden: spreading needs a second account, undoing needs a deletion.
    dugme_kural_yay->hide();
    dugme_kural_geri->hide();
    for (QPushButton* k : {dugme_kural_ekle, dugme_kural_duzenle, dugme_kural_yukari, dugme_kural_asagi, dugme_kural_yay,
                           dugme_kural_sil, dugme_kural_geri})
        u->addWidget(k);
    b::daraltilabilir({ust});
    d->addWidget(ust);
    tablo_kural = _tablo({QStringLiteral("Sıra"), QStringLiteral("Kural"), QStringLiteral("Hedef hesap")}, {0}, s);
    tablo_kural->setObjectName(QStringLiteral("tabloKural"));
    tablo_kural->setSelectionMode(QAbstractItemView::SingleSelection);
    d->addWidget(tablo_kural, 1);
    kurallar_notu = new QLabel(_KURAL_NOTU, s);
    kurallar_notu->setObjectName(QStringLiteral("altbaslik"));
    kurallar_notu->setWordWrap(true);
    b::daraltilabilir({kurallar_notu});
    d->addWidget(kurallar_notu);

    // Adding and editing send the same signal and carry no rule with it; the tab itself does not
    // edit a rule's text.
    connect(dugme_kural_ekle, &QPushButton::clicked, this, &EkranSonuc::kurallar_istendi);
    connect(dugme_kural_duzenle, &QPushButton::clicked, this, &EkranSonuc::kurallar_istendi);
    connect(dugme_kural_yukari, &QPushButton::clicked, this, [this] { _kural_tasi(-1); });
    connect(dugme_kural_asagi, &QPushButton::clicked, this, [this] { _kural_tasi(+1); });
    connect(dugme_kural_yay, &QPushButton::clicked, this, &EkranSonuc::_kural_yay);
    connect(dugme_kural_sil, &QPushButton::clicked, this, &EkranSonuc::_kural_sil);
    connect(dugme_kural_geri, &QPushButton::clicked, this, &EkranSonuc::_kural_geri_al);
    connect(tablo_kural, &QTableWidget::itemSelectionChanged, this, &EkranSonuc::_kural_arac_durumu);
    // A double click follows the edit button's state, so rules that cannot be edited are refused
    // by the same conditions, kept in one place.
    connect(tablo_kural, &QTableWidget::cellDoubleClicked, this, [this] {
        if (dugme_kural_duzenle->isEnabled()) Q_EMIT kurallar_istendi();
    });
    _kural_arac_durumu();
    return s;
}

// ---- Filling ----

void EkranSonuc::_kural_kur(const AktarimSonucu& S) {
    // Shared rules' role codes from the core's listing, by order number.
    _ortak_roller.clear();
    const QString yol = _ekstre_kural_yolu();
    if (!yol.isEmpty() && std::any_of(S.kurallar.cbegin(), S.kurallar.cend(), ortak_mi)) {
        try {
            for (const kd::Kural& k : kd::kurallari_listele(yol))
                if (k.ortak) _ortak_roller.insert(k.sira, k.rol);
        } catch (...) {
            cekirdek::hata_metni::kullanici_cumlesi();  // logged; shared rules then cannot be deleted here
        }
    }
    // Sorting is off while the rows are filled. With it on, setting a cell in the sorted column
    // could move the row, and the next cell would land in another rule's row.
    tablo_kural->setSortingEnabled(false);
    // Going through zero rows drops the old items and with them the selection; callers that want a
    // rule selected afterwards have to select it again by its number.
    tablo_kural->setRowCount(0);
    tablo_kural->setRowCount(int(S.kurallar.size()));
    int eksik = 0;
    for (int i = 0; i < S.kurallar.size(); ++i) {
        const KuralSatiri& k = S.kurallar[i];
        // A numeric item, so that rule 10 sorts after rule 9 and not after rule 1.
        tablo_kural->setItem(i, 0, new _SayisalOge(k.sira, QString::number(k.sira)));
        QTableWidgetItem* ad = _oge(k.ad);
        if (ortak_mi(k)) {
            ad->setForeground(QColor(b::RENK_SOLUK));
            ad->setToolTip(ORTAK_IPUCU);
        }
        tablo_kural->setItem(i, 1, ad);
        // A rule whose target is missing from the plan is drawn in the error colour and counted
        // for the summary. Rules with cari_kurali set are exempt from the test.
        const bool yok = !k.cari_kurali && !k.planda_var;
        if (yok) ++eksik;
        tablo_kural->setItem(i, 2, _oge(k.hedef_metni(), false, true, yok ? QColor(b::RENK_HATA) : QColor()));
    }
    tablo_kural->setSortingEnabled(true);
    tablo_kural->sortByColumn(0, Qt::AscendingOrder);
    tablo_kural->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    tablo_kural->resizeColumnToContents(0);
    tablo_kural->resizeColumnToContents(2);
    kural_ozet->setText(QStringLiteral("%1 kural — yukarıdan aşağıya denenir, İLK eşleşen kazanır%2")
                            .arg(QString::number(S.kurallar.size()),
                                 eksik ? QStringLiteral(" · %1 kuralın hedefi hesap planında YOK").arg(eksik) : QString()));
    // Filling resets the note, so an action's own message must be written after the table has been
    // refreshed.
    kurallar_notu->setText(S.salt_denetim ? _SALT_DENETIM_NOTU : _KURAL_NOTU);
    _kural_arac_durumu();
}

// Finds the rule behind the selection by the number in its first column, not by the row: the user
// may have sorted by name, and row 0 can then show rule 5. The result is a copy, so it stays valid
// when a caller refreshes the rule list and goes on using it.
std::optional<KuralSatiri> EkranSonuc::_secili_kural() const {
    if (!sonuc) return std::nullopt;
    const int r = tablo_kural->currentRow();
    const QTableWidgetItem* o = r >= 0 ? tablo_kural->item(r, 0) : nullptr;
    // A current cell can remain when its row is no longer selected, so both are required.
    if (!o || !tablo_kural->selectionModel()->isRowSelected(r, {})) return std::nullopt;
    const int sira = o->text().toInt();
    for (const KuralSatiri& k : sonuc->kurallar)
        if (k.sira == sira) return k;
    return std::nullopt;
}

void EkranSonuc::_kural_arac_durumu() {
    const std::optional<KuralSatiri> k = _secili_kural();
    const QString yol = _ekstre_kural_yolu();
    const bool salt = sonuc && sonuc->salt_denetim;
    const bool ortak = k && ortak_mi(*k);
    // Common condition for moving, deleting and spreading an ordinary rule: one is selected, it is
    // neither a cari rule nor a shared one, a rule file is known and the result is not for
    // inspection only.
    const bool tasinir = k && !k->cari_kurali && !ortak && !yol.isEmpty() && !salt;
    // Lowest and highest number among the account's own rules. Shared ones are left out because of
    // their high numbers: with rules 1, 2, 3 and a shared one the last is 3, so rule 3 cannot be
    // moved down. Zero means none was found yet.
    int ilk = 0, son = 0;
    if (sonuc)
        for (const KuralSatiri& x : sonuc->kurallar) {
            if (ortak_mi(x)) continue;
            if (!ilk || x.sira < ilk) ilk = x.sira;
            son = std::max(son, x.sira);
        }
    // The optional is read only after tasinir, which is false when nothing is selected.
    dugme_kural_yukari->setEnabled(tasinir && k->sira != ilk);
    dugme_kural_asagi->setEnabled(tasinir && k->sira != son);
    // A shared rule can be deleted only if its role code was found while filling, since the core
    // removes it by that code and not by its number.
    dugme_kural_sil->setEnabled(tasinir || (ortak && !_ortak_roller.value(k->sira).isEmpty() && !yol.isEmpty() && !salt));
    dugme_kural_duzenle->setEnabled(k && !k->cari_kurali && !ortak && !salt);
    dugme_kural_ekle->setEnabled(sonuc && !salt);
    const bool yayilir = !yol.isEmpty() && _coklu_hesap();
    dugme_kural_yay->setVisible(yayilir);
    dugme_kural_yay->setEnabled(yayilir && tasinir);
}

// Selects the rule with the given number after a refill. Row and current cell are both set,
// because _secili_kural looks at both. If the number is not found, the tools are refreshed here,
// as no selection change would do it.
void EkranSonuc::_kural_satirini_sec(int sira) {
    for (int r = 0; r < tablo_kural->rowCount(); ++r)
        if (tablo_kural->item(r, 0) && tablo_kural->item(r, 0)->text().toInt() == sira) {
            tablo_kural->selectRow(r);
            tablo_kural->setCurrentCell(r, 0);
            return;
        }
    _kural_arac_durumu();
}

// ---- Actions ----

void EkranSonuc::_kural_tasi(int yon) {
    // Moves the selected rule by one place, yon being -1 for up and +1 for down; rule 4 with -1
    // becomes rule 3.
    const auto k = _secili_kural();
    const QString yol = _ekstre_kural_yolu();
    if (!k || yol.isEmpty()) return;
    try {
        kd::sirala(yol, k->sira, yon);
    } catch (...) {
        uyar(this, QStringLiteral("Kural taşınamadı"));
        return;
    }
    // The order matters: the list is read again, then the statement rows are decided anew, then
    // the rule is selected at its new number, since the refill dropped the selection. The note
    // comes last because the refill overwrites it.
    _ekstre_kurallari_tazele(yol);
    const int n = _kurallari_dokume_yansit(yol);
    _kural_satirini_sec(k->sira + yon);
    kurallar_notu->setText(QStringLiteral("Kural %1. sıraya taşındı — kurallar yukarıdan aşağıya denenir, İLK eşleşen "
                                          "kazanır.%2 Şablonu yeniden üretmeyi unutmayın.")
                               .arg(QString::number(k->sira + yon), _degisen_cumlesi(n)));
    Q_EMIT degisti();
}

void EkranSonuc::_kural_sil() {
    const auto k = _secili_kural();
    const QString yol = _ekstre_kural_yolu();
    if (!k || yol.isEmpty()) return;
    // A shared rule is not a line of this account's file but a mapping of the firm, so it takes
    // its own path with its own question.
    if (ortak_mi(*k)) {
        _ortak_kural_sil(*k, yol);
        return;
    }
    if (!silme_onayi(this, QStringLiteral("Kuralı sil"),
                     {QStringLiteral("%1. kural silinsin mi?").arg(k->sira), k->ad,
                      QStringLiteral("Kurala bağlı hareketler bir sonraki üretimde başka bir kurala ya da geçici hesaba "
                                     "düşer."),
                      QStringLiteral("Yanlışlıkla sildiyseniz “↶ Geri Al” kuralı aynı sırasına döndürür.")}))
        return;
    kd::SilinenKural silinen;
    try {
        silinen = kd::kural_sil(yol, k->sira);
    } catch (...) {
        uyar(this, QStringLiteral("Kural silinemedi"));
        return;
    }
    // Keeps what undo needs. There is a single record, so a second deletion replaces the first and
    // only the latest can be taken back. Here the rule is set while directory, role and mapping
    // stay empty.
    _silinen_kural = SilinenKayit{yol, silinen, {}, {}, silinen.metin(), {}};
    dugme_kural_geri->show();
    _ekstre_kurallari_tazele(yol);
    const int n = _kurallari_dokume_yansit(yol);
    kurallar_notu->setText(QStringLiteral("“%1” silindi — geri almak için ↶ Geri Al.%2 Şablonu yeniden üretin; mevcut XLSX "
                                          "hâlâ eski kararı taşıyor.")
                               .arg(silinen.metin(), _degisen_cumlesi(n)));
    Q_EMIT degisti();
}

void EkranSonuc::_ortak_kural_sil(const KuralSatiri& k, const QString& yol) {
    if (!silme_onayi(this, QStringLiteral("Ortak kuralı sil"),
                     {QStringLiteral("“%1” ortak kuralı silinsin mi?").arg(k.ad),
                      QStringLiteral("Bu kural firmanın BÜTÜN banka hesaplarında geçerli; silinince hiçbirinde uygulanmaz "
                                     "ve eşleşen hareketler başka bir kurala ya da geçici hesaba düşer."),
                      QStringLiteral("Yanlışlıkla sildiyseniz “↶ Geri Al” eşlemeyi geri koyar.")}))
        return;
    const QString dizin = kd::firma_dizini(yol);
    const QString rol = _ortak_roller.value(k.sira);
    // This call reports a failure by returning no mapping and a reason, not by throwing. The
    // mapping it returns is the removed one and is kept for undo.
    const auto [esleme, sebep] = cekirdek::rol_hesaplari::rol_kaldir(dizin, rol);
    if (!esleme) {
        kurallar_notu->setText(QStringLiteral("Ortak kural silinemedi: %1").arg(sebep));
        return;
    }
    // The missing rule marks the record as a shared deletion; _kural_geri_al chooses its path by
    // that.
    _silinen_kural = SilinenKayit{yol, std::nullopt, dizin, rol, k.ad, *esleme};
    dugme_kural_geri->show();
    _ekstre_kurallari_tazele(yol);
    const int n = _kurallari_dokume_yansit(yol);
    kurallar_notu->setText(QStringLiteral("Ortak kural “%1” bütün hesaplardan kaldırıldı — geri almak için ↶ Geri Al.%2 "
                                          "Şablonları yeniden üretin.")
                               .arg(k.ad, _degisen_cumlesi(n)));
    Q_EMIT degisti();
}

void EkranSonuc::_kural_geri_al() {
    if (!_silinen_kural) return;
    // Copied because _kural_geri_temizle empties the record while path and name are still needed
    // below.
    const SilinenKayit K = *_silinen_kural;
    if (!K.kural) {
        // On failure the record and the button stay, so the user can try again; they are cleared
        // only after the write went through. The ordinary rule below is handled the same way.
        if (!cekirdek::rol_hesaplari::rol_geri_koy(K.dizin, K.rol, K.esleme)) {
            modal::bildir(this, QMessageBox::Warning, QStringLiteral("Kural geri alınamadı"),
                          QStringLiteral("Ortak hesap dosyası yazılamadı."));
            return;
        }
        _kural_geri_temizle();
        // The mapping belongs to the firm, so the rules of the account shown now are refreshed,
        // whichever one the deletion was made from.
        const QString yol = _ekstre_kural_yolu();
        if (!yol.isEmpty()) {
            _ekstre_kurallari_tazele(yol);
            _kurallari_dokume_yansit(yol);
        }
        kurallar_notu->setText(QStringLiteral("Ortak kural “%1” geri alındı.").arg(K.ad));
        Q_EMIT degisti();
        return;
    }
    int sira = 0;
    try {
        // The core returns the place the rule was put back to, and that number is then used to
        // select it and to name it in the note.
        sira = kd::kural_geri_al(K.yol, K.kural);
    } catch (...) {
        uyar(this, QStringLiteral("Kural geri alınamadı"));
        return;
    }
    _kural_geri_temizle();
    _ekstre_kurallari_tazele(K.yol);
    const int n = _kurallari_dokume_yansit(K.yol);
    _kural_satirini_sec(sira);
    kurallar_notu->setText(QStringLiteral("“%1” geri alındı ve %2. sıraya kondu — sıra korunduğu için hangi kuralın "
                                          "kazandığı değişmedi.%3")
                               .arg(K.ad, QString::number(sira),
                                    n > 0 ? QStringLiteral(" Ekstrede %1 hareketin kararı geri geldi.").arg(n) : QString()));
    Q_EMIT degisti();
}

void EkranSonuc::_kural_geri_temizle() {
    _silinen_kural.reset();
    dugme_kural_geri->hide();
}

// Copies the selected rule to the firm's other accounts. The list of this account is not read
// again, and the change signal is sent only when something was written; a total of zero means the
// others already had the rule with the same target.
void EkranSonuc::_kural_yay() {
    const auto k = _secili_kural();
    const QString yol = _ekstre_kural_yolu();
    if (!k || yol.isEmpty()) return;
    kd::Yayilma Y;
    try {
        Y = kd::kural_yay(yol, k->sira);
    } catch (...) {
        uyar(this, QStringLiteral("Kural yayılamadı"));
        return;
    }
    if (Y.toplam() > 0) {
        kurallar_notu->setText(QStringLiteral("%1 — “%2” artık firmanın öteki %3 banka hesabında da geçerli. Etkilenen "
                                              "hesapların şablonlarını YENİDEN ÜRETİN: kural dosyaları değişti, üretilmiş "
                                              "fişler bu kuralı içermiyor.")
                                   .arg(Y.metin(), k->ad, QString::number(Y.hedef_sayisi)));
        Q_EMIT degisti();
    } else {
        kurallar_notu->setText(QStringLiteral("“%1” kuralı öteki %2 hesabın hepsinde zaten aynı hedefle vardı — hiçbir "
                                              "dosyaya dokunulmadı.")
                                   .arg(k->ad, QString::number(Y.hedef_sayisi)));
    }
}

// ---- The rule file and the listing ----

void EkranSonuc::_ekstre_kurallari_tazele(const QString& yol_) {
    // Without an argument the shown account's path is used.
    const QString yol = yol_.isEmpty() ? _ekstre_kural_yolu() : yol_;
    if (!sonuc || yol.isEmpty()) return;
    QList<kd::Kural> liste;
    // A read error leaves the previous rules and table in place, so the tab does not turn empty
    // because of a file that cannot be read for a moment.
    try {
        liste = kd::kurallari_listele(yol);
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();  // logged; the rows stay
        return;
    }
    QSet<QString> kodlar;
    for (const auto& p : sonuc->plan_kodlari) kodlar << p.kod;
    QList<KuralSatiri> l;
    for (const kd::Kural& k : liste) {
        KuralSatiri s;
        s.sira = k.sira;
        s.ad = k.ad;
        s.hesap = k.hesap;
        s.hesap_adi = k.hesap_adi;
        s.cari_kurali = k.tip == kd::CARI_TIPI;
        // Whether the target exists is judged by the plan codes loaded with the result, and by the
        // core's own flag only if there are none. With the codes 100 and 770, a rule pointing to
        // 999 gets false and is shown as missing.
        s.planda_var = kodlar.isEmpty() ? k.planda_var : (s.cari_kurali || kodlar.contains(k.hesap));
        l << s;
    }
    // Stored before the table is filled, because _secili_kural and the button states read the list
    // from the result and not from the argument.
    sonuc->kurallar = l;
    _kural_kur(*sonuc);
    _kural_takibi_kur();
}

// Entry for rule files changed elsewhere. The paths are compared through yol_anahtari, and a
// change to another account's file gives 0. Otherwise it returns the number of rows whose decision
// changed.
int EkranSonuc::kural_dosyasi_degisti(const QString& yol) {
    const QString kendi = _ekstre_kural_yolu();
    if (!sonuc || yol.isEmpty() || kendi.isEmpty() || yol_anahtari(yol) != yol_anahtari(kendi)) return 0;
    _ekstre_kurallari_tazele(kendi);
    const int n = _kurallari_dokume_yansit(kendi);
    if (n > 0)
        ekstre_notu->setText(QStringLiteral("Kural değişikliği ekstreye işlendi: %1 hareketin kararı güncellendi. Fiş "
                                            "şablonuna yansıması için '%2'.")
                                 .arg(QString::number(n), uret_dugme_metni()));
    return n;
}

// Decides the listing's rows again with the current rules and returns how many changed. Rules do
// not outrank everything: a row is taken up only if it waits, was decided by a text rule, or has
// one of the weaker decisions tested below.
int EkranSonuc::_kurallari_dokume_yansit(const QString& yol) {
    if (!sonuc || sonuc->ekstre_dokumu.isEmpty()) return 0;
    QList<kd::Kural> kurallar;
    try {
        kurallar = kd::kurallari_listele(yol);
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();
        return 0;
    }
    QList<EkstreSatiri>& L = sonuc->ekstre_dokumu;
    int n = 0;
    for (int r = 0; r < L.size(); ++r) {
        EkstreSatiri& s = L[r];
        // Skipped rows, and rows whose fingerprint has a decision of the user, are left as they
        // are.
        if (!s.atlandi.isEmpty() || (!s.pi.isEmpty() && ekstre_kararlar.contains(s.pi))) continue;
        // The origin is read from the row's rule text: a number without "cari" means a text rule.
        // A "~benzer" match, or one with both "yön" and "cari", may be replaced by a rule that
        // matches. Other decided rows keep their account.
        const bool metin_kurali = kural_no(s.kural) > 0 && !s.kural.contains(u"cari");
        const bool ezilir = s.kural.contains(u"~benzer") || (s.kural.contains(u"yön") && s.kural.contains(u"cari"));
        if (!s.bekleyen && !metin_kurali && !ezilir) continue;
        const auto [kural, anahtar] = kd::eslesen_kural(kurallar, s.aciklama);
        if (!kural) {
            // No rule matches any more. Only a row that a text rule had decided loses its account
            // and goes back to the default one; a waiting row has nothing to lose, and a "~benzer"
            // decision stands until a rule replaces it.
            if (!metin_kurali || s.bekleyen) continue;
            s.bekleyen = true;
            s.hesap = sonuc->varsayilan_hesap.first;
            s.hesap_adi = sonuc->varsayilan_hesap.second;
            s.kural = QStringLiteral("VARSAYILAN");
            const on::KararNotu nt = on::karar_notu(s.kural, {}, {}, {}, true);
            s.notlar = nt.metin;
            s.not_turu = nt.tur;
            s.not_ipucu = nt.ipucu;
        } else {
            // Same account and same rule number mean no change. If rule 4 moves up to 3, its rows
            // keep the account but are still rewritten and counted, since the number they show has
            // changed.
            if (!s.bekleyen && s.hesap == kural->hesap && kural_no(s.kural) == kural->sira) continue;
            // When the target is one of the firm's own bank accounts, its code and name go into
            // the note's text; otherwise both stay empty.
            QString vkod, vad;
            for (const HesapCifti& h : sonuc->oz_banka_hesaplari)
                if (h.first == kural->hesap) vkod = h.first, vad = h.second;
            s.bekleyen = false;
            s.hesap = kural->hesap;
            s.hesap_adi = kural->hesap_adi;
            // Number first, then the rule's name and the key that matched. The next run reads the
            // number back from this text to recognise the row as a text rule's.
            s.kural = QStringLiteral("K%1 %2 (%3)").arg(QString::number(kural->sira), kural->ad, anahtar);
            const on::KararNotu nt = on::karar_notu(s.kural, {}, vkod, vad);
            s.notlar = nt.metin;
            s.not_turu = nt.tur;
            s.not_ipucu = nt.ipucu;
        }
        ++n;
        // What was remembered for the row under its old decision is dropped, in both directions,
        // whether it gained a rule or lost one.
        _ekstre_gecici_onayli.remove(r);
        _ekstre_asillar.remove(r);
        if (_ekstre_kuruldu) _ekstre_satiri_ciz(r);
    }
    // The summaries and buttons depend on the rows, so they are refreshed once after the loop and
    // only if a row changed. The index is emptied first, before anything that may consult it runs,
    // and the rule panel is included because its counts of waiting and settled matches may have
    // shifted.
    if (n > 0) {
        _iz_dizini.bosalt();
        _ekstre_ozet_yaz();
        _ekstre_gecici_durumu();
        _ekstre_kaydet_durumu();
        _bekleyenleri_tazele();
        _hesap_ozetini_tazele();
        _ekstre_kural_durumu();
        tazeligi_tazele();
    }
    return n;
}

} // namespace arayuz::ekran_sonuc
