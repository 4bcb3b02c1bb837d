// The free-voucher tab's work cycle: adding documents (file dialogs and drops) with the
// question asked while a produced voucher waits, a new work area, deletions, archiving and the
// two result entry points.
#include "Arayuz/belge/sekme_serbest.h"

#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/hizmet/hatalar.h"

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace arayuz::sekme_serbest {

namespace {

// A missing key, a value that is not text and a record that is not an object all give an empty
// string, so callers need only `isEmpty()` to put "?" in place of an unknown period.
QString m(const Json& j, const char* a) {
    if (!j.is_object()) return {};
    const auto it = j.find(a);
    return it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()).trimmed() : QString();
}
// Same tolerance as `m`, with 0 for whatever cannot be read. Counts also arrive as double; callers
// cast them to `qint64` so that they print as whole numbers.
double sayi(const Json& j, const char* a) {
    if (!j.is_object()) return 0;
    const auto it = j.find(a);
    return it != j.end() && it->is_number() ? it->get<double>() : 0;
}

// An empty answer means nothing waits, and every exception is turned into that answer: callers
// then go on as if no voucher had been produced.
Json bekleyen(const QString& firma) {
    try {
        return sa::uretim_bekliyor(firma);
    } catch (...) {
        return Json::object();
    }
}

} // namespace

// The question comes before the file chooser, so someone who cancels there has not picked files in
// vain.
void SekmeSerbest::_belge_ekle(bool excel) {
    if (!firma || !_uretim_sorusu()) return;
    const QString baslik = excel ? QStringLiteral("Excel listesi ekle") : QStringLiteral("Belge ekle");
    const QString suzgec = excel ? _EXCEL_SUZGECI : _DOSYA_SUZGECI;
    const QStringList yollar = dosya_secici ? dosya_secici(this, baslik, suzgec)
                                            : QFileDialog::getOpenFileNames(this, baslik, QString(), suzgec);
    // The company is tested again because a dialog runs its own event loop, during which `firma`
    // may have been cleared.
    if (!yollar.isEmpty() && firma) Q_EMIT okuma_istendi(firma->ad, yollar);
}

void SekmeSerbest::belge_birakildi(const QStringList& yollar) {
    // Kept before any check, so a drop that is refused or cancelled is still recorded as the last
    // one.
    birakilan = yollar;
    // The order of the tests matters: `_uretim_sorusu` dereferences `firma`, and an empty drop
    // must not open the question.
    if (!firma || yollar.isEmpty() || !_uretim_sorusu()) return;
    Q_EMIT okuma_istendi(firma->ad, yollar);
}

// True means the reading may go on. Needs `firma` to be set. Without a waiting voucher it answers
// at once; otherwise the user archives first, adds to the present work or cancels.
bool SekmeSerbest::_uretim_sorusu() {
    const Json b = bekleyen(firma->ad);
    if (b.empty()) return true;
    QMessageBox kutu(this);
    kutu.setIcon(QMessageBox::NoIcon);
    kutu.setWindowTitle(QStringLiteral("Yeni belge"));
    const QString donem = m(b, "donem").isEmpty() ? QStringLiteral("?") : m(b, "donem");
    kutu.setText(QStringLiteral("Üretilmiş bir serbest fiş var (%1 · %2 fiş · %3 TL) ve henüz Geçmiş'e alınmadı.\n\nYeni belgeleri yeni bir "
                                "fişe mi ekleyelim, bu çalışmaya mı?")
                     .arg(donem)
                     .arg(qint64(sayi(b, "fis_sayisi")))
                     .arg(bicim::para(sayi(b, "toplam"))));
    QPushButton* gecmise = kutu.addButton(QStringLiteral("Geçmişe Al ve Devam"), QMessageBox::AcceptRole);
    QPushButton* mevcut = kutu.addButton(QStringLiteral("Mevcut Fişe Ekle"), QMessageBox::ActionRole);
    QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    kutu.setDefaultButton(gecmise);
    // Escape and closing the window count as "Vazgeç", which the test against `gecmise` below
    // turns into false.
    kutu.setEscapeButton(vazgec);
    modal::ac(kutu);
    // Nothing is archived or reset here: the new documents join the work area as it stands.
    if (kutu.clickedButton() == mevcut) return true;
    if (kutu.clickedButton() != gecmise) return false;
    QString cumle;
    try {
        bicim::bekleme_imleci imlec;
        cumle = sa::yeni_baslat(firma->ad, QStringLiteral("gecmise"));
    } catch (const cekirdek::MotorHatasi& e) {
        // A refused archiving also stops the reading, so the new documents do not slip into the
        // work area that was to be put away.
        durum->setText(e.cumle());
        return false;
    }
    // The page is reset before true is returned, hence before the caller emits `okuma_istendi`.
    _yeni_sayfa(cumle);
    return true;
}

// Shared end of every new start. The live result and the marks go before the refill, so the list
// and buttons are rebuilt without them; `degisti` follows once the table is up to date.
void SekmeSerbest::_yeni_sayfa(const QString& mesaj) {
    sonuc.reset();
    son_sonuc = QVariant();
    model->isaretler.clear();
    durum->setText(mesaj);
    _tabloyu_doldur();
    Q_EMIT degisti();
    if (firma) Q_EMIT bilgi(QStringLiteral("%1 — %2").arg(firma->ad, mesaj));
}

void SekmeSerbest::_yeni_baslat() {
    if (!firma) return;
    qsizetype aktif = 0;
    try {
        aktif = sa::aktif_kayitlar(firma->ad).size();
    } catch (...) {
        aktif = 0;
    }
    // An empty work area has nothing to archive or delete, so the page is reset without a question
    // or a call to the core.
    if (aktif == 0) {
        _yeni_sayfa(QStringLiteral("Yeni serbest fiş — belge ekleyerek başlayın."));
        return;
    }
    const Json b = bekleyen(firma->ad);
    QMessageBox kutu(this);
    kutu.setIcon(QMessageBox::NoIcon);
    kutu.setWindowTitle(QStringLiteral("Yeni Serbest Fiş"));
    // The two-argument `arg` fills %2 and %3 in one pass after %1 has taken the count, so a
    // percent sign inside the period text is not taken for a placeholder.
    if (!b.empty())
        kutu.setText(QStringLiteral("Çalışma alanında %1 belge var; üretilmiş fişi (%2 · %3 TL) Geçmiş'e alıp yeni fişe başlayabilirsiniz — "
                                    "geri alınabilir.")
                         .arg(aktif)
                         .arg(m(b, "donem").isEmpty() ? QStringLiteral("?") : m(b, "donem"), bicim::para(sayi(b, "toplam"))));
    else
        kutu.setText(QStringLiteral("Çalışma alanında %1 belge var ve bunlardan henüz fiş ÜRETİLMEDİ — Geçmiş'e alınacak bir fiş yok.\n\n"
                                    "Önce 'Fiş Oluştur' diyebilir ya da belgeleri silerek başlayabilirsiniz (silme geri alınamaz).")
                         .arg(aktif));
    // Archiving is offered only when a produced voucher waits; otherwise the pointer stays null
    // and the choice is between deleting and cancelling.
    QPushButton* gecmise = b.empty() ? nullptr : kutu.addButton(QStringLiteral("Geçmişe Al ve Başla"), QMessageBox::AcceptRole);
    QPushButton* sil = kutu.addButton(QStringLiteral("Kayıtları Silerek Başla"), QMessageBox::DestructiveRole);
    QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    // With no archive button the default falls to cancel, so pressing Enter cannot delete the
    // records.
    kutu.setDefaultButton(gecmise ? gecmise : vazgec);
    kutu.setEscapeButton(vazgec);
    modal::ac(kutu);
    QString karar;
    // The null test keeps a missing archive button from matching a null `clickedButton()`.
    if (gecmise && kutu.clickedButton() == gecmise) karar = QStringLiteral("gecmise");
    else if (kutu.clickedButton() == sil) karar = QStringLiteral("sil");
    else return;
    QString cumle;
    try {
        bicim::bekleme_imleci imlec;
        cumle = sa::yeni_baslat(firma->ad, karar);
    } catch (const cekirdek::MotorHatasi& e) {
        durum->setText(e.cumle());
        return;
    }
    _yeni_sayfa(cumle);
}

void SekmeSerbest::_kayitlari_sil(const QList<int>& nolar) {
    if (!firma || nolar.isEmpty()) return;
    // The question states how many documents were asked for; the closing message states how many
    // the core reports as deleted, which may differ.
    if (!bicim::onay_sor(this, QStringLiteral("Belge sil"),
                         QStringLiteral("%1 belge (bütün KDV satırlarıyla) silinecek; belge kopyası başka kayıt kullanmıyorsa o da silinir. "
                                        "Bu işlem geri alınamaz.")
                             .arg(nolar.size()),
                         QStringLiteral("Sil")))
        return;
    int silinen = 0;
    try {
        silinen = sa::kayitlari_sil(firma->ad, nolar);
    } catch (...) {
        silinen = 0;
    }
    // With nothing deleted the list is still right, so neither a refill nor a signal follows.
    if (silinen <= 0) return;
    _tabloyu_doldur();
    Q_EMIT degisti();
    Q_EMIT bilgi(QStringLiteral("%1 — %2 serbest fiş kaydı silindi.").arg(firma->ad).arg(silinen));
}

void SekmeSerbest::_gecmise_tiklandi() {
    if (!firma) return;
    Json giris;
    try {
        bicim::bekleme_imleci imlec;
        // The pointer looks into `sonuc`, so the result may be reset only after this call. When
        // the call fails, the live result stays for another try.
        giris = sa::gecmise_kaydet(firma->ad, sonuc ? &*sonuc : nullptr);
    } catch (const cekirdek::MotorHatasi& e) {
        durum->setText(e.cumle());
        return;
    }
    sonuc.reset();
    son_sonuc = QVariant();
    _tabloyu_doldur();
    QString cumle = QStringLiteral("%1 belge Geçmiş'e alındı (fiş dosyası yerinde duruyor) — sonraki belgeler yeni fişe girer.")
                        .arg(qint64(sayi(giris, "kayit_sayisi")));
    // Counted after the archiving, so it covers just what stayed behind: with 5 documents archived
    // and 2 left, the sentence about the 2 is added. A failed count drops that sentence, not the
    // archiving message.
    qsizetype kalan = 0;
    try {
        kalan = sa::aktif_kayitlar(firma->ad).size();
    } catch (...) {
        kalan = 0;
    }
    if (kalan > 0) cumle += QStringLiteral(" Fişe girmemiş %1 belge çalışma alanında kaldı.").arg(kalan);
    durum->setText(cumle);
    Q_EMIT bilgi(QStringLiteral("%1 — %2 Geri almak için: Geçmiş penceresi.").arg(firma->ad, cumle));
    Q_EMIT degisti();
}

void SekmeSerbest::sonucu_goster(const QVariant& S) {
    son_sonuc = S;
    // A value of another type leaves an earlier live result in place; the list is refilled either
    // way.
    if (S.canConvert<sa::SerbestSonucu>()) sonuc = S.value<sa::SerbestSonucu>();
    _tabloyu_doldur();
    if (!sonuc) return;
    QString t = QStringLiteral("Fiş üretildi: %1 Dosya Çıktılar panelinde; işiniz bitince 'Kaydet ve Geçmişe Al'.").arg(sonuc->durum_metni());
    if (!sonuc->atlananlar.isEmpty()) t += QStringLiteral(" %1 belge fişe girmedi (sebebi DURUM sütununda).").arg(sonuc->atlananlar.size());
    // This sentence depends on the reasons, not on the count. The count is made a string because
    // the two-argument `arg` takes strings, and that single pass leaves percent signs in the
    // reasons alone.
    if (!sonuc->taslak_sebepleri.isEmpty())
        t += QStringLiteral(" %1 taslak belge fişe girmedi — %2.").arg(QString::number(sonuc->taslak_sayisi), sonuc->taslak_sebepleri);
    durum->setText(t);
}

void SekmeSerbest::okuma_sonucu(const QVariant& S) {
    son_okuma = S;
    // Refilled whatever `S` holds; the status line changes only for a reading result and is
    // written last.
    _tabloyu_doldur();
    if (S.canConvert<sa::SerbestOkumaSonucu>()) durum->setText(S.value<sa::SerbestOkumaSonucu>().durum_metni());
}

} // namespace arayuz::sekme_serbest
