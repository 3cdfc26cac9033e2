/**
 * Releasing a drag over a button must not press it: the click that follows the release is
 * stopped before anyone sees it. When no click comes within the current task, nothing is.
 */
export function swallowNextClick(): void {
  const swallow = (event: Event) => {
    event.stopImmediatePropagation();
    event.preventDefault();
    stop();
  };
  const stop = () => {
    window.removeEventListener("click", swallow, true);
    clearTimeout(timer);
  };
  window.addEventListener("click", swallow, true);
  const timer = setTimeout(stop, 0);
}
