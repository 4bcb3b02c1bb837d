// Opens an address through the menu frame's own function `aktar`; whether it could be called.
// arguments: address.
try {
  var m = window.frames['frm2'];
  if (!m || typeof m.aktar !== 'function') return false;
  m.aktar(arguments[0]);
  return true;
} catch (e) {
  return false;
}
