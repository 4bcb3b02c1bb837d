// Writes the list's date range into its boxes, marks this document (a list that came back
// is a new document without the mark) and sends the list's own form. arguments: first day,
// last day. {reddedildi: whether Velon's function refused the range (it answered 0)}, or
// {hata: …}.
try {
  var a = document.getElementById('tarih1'), b = document.getElementById('tarih2');
  if (!a || !b) return {hata: 'tarih kutuları yok'};
  a.value = arguments[0];
  b.value = arguments[1];
  document.__kto_filtre = true;
  if (typeof gonder !== 'function') return {hata: 'gonder yok'};
  var r = gonder();
  return {reddedildi: r === 0};
} catch (e) {
  return {hata: String(e && e.message || e)};
}
