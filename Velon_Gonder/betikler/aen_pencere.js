// The download window's state: open requests, visible confirmations and download windows, and
// the values of the visible date boxes (null when none is visible).
function gorunur(e) {
  if (!e) return false;
  var s = window.getComputedStyle(e);
  return s.display !== 'none' && s.visibility !== 'hidden' && e.getClientRects().length > 0;
}
function say(sec) {
  var l = document.querySelectorAll(sec), n = 0;
  for (var i = 0; i < l.length; i++) if (gorunur(l[i])) n++;
  return n;
}
function deger(id) {
  var l = document.querySelectorAll('[id="' + id + '"]');
  for (var i = 0; i < l.length; i++) if (gorunur(l[i])) return String(l[i].value);
  return null;
}
try {
  var a = 0;
  try { a = Number(window.$j && window.$j.active) || 0; } catch (e) {}
  return {aktif: a, onay: say('#confirm_window'), pencere: say('#indir-window-div'), tarih1: deger('tarih1'), tarih2: deger('tarih2')};
} catch (e) {
  return null;
}
