// Whether the content page has a form of this name.
// arguments: form name.
try {
  return !!document.forms[arguments[0]];
} catch (e) {
  return false;
}
