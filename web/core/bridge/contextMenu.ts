import { isDesktop } from "./shell";

let installed = false;

function keepsNativeMenu(event: MouseEvent): boolean {
  const target = event.target;
  if (
    target instanceof Element &&
    target.closest('input, textarea, [contenteditable="true"]')
  )
    return true;
  const selection = window.getSelection();
  return selection !== null && selection.toString() !== "";
}

/**
 * The web view's own menu (reload, inspect, back) makes no sense in a desktop window; it
 * stays where it helps: in text fields and over selected text.
 */
export function suppressContextMenu(): void {
  if (!isDesktop || installed) return;
  installed = true;
  document.addEventListener("contextmenu", (event) => {
    if (event.defaultPrevented || keepsNativeMenu(event)) return;
    event.preventDefault();
  });
}
