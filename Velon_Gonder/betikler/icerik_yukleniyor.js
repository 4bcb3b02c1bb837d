// Whether the content frame frm3 exists and its document is still loading.
try {
  var f = window.frames['frm3'];
  return !!f && f.document.readyState !== 'complete';
} catch (e) {
  return false;
}
