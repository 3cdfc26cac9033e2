import { useLayoutEffect } from "react";

/**
 * Gives `ref` a hidden element of the document's body, outside React's root, to hold a call's
 * audio elements while the component is mounted. Inside the root, every `timeupdate` and
 * `progress` of a playing element went through React's root listeners on the main thread,
 * several times a second a voice, for elements nothing renders.
 */
export function useAudioHolder(
  ref: { current: HTMLElement | null } | undefined,
) {
  useLayoutEffect(() => {
    if (!ref) return;
    const holder = document.createElement("div");
    holder.hidden = true;
    document.body.append(holder);
    ref.current = holder;
    return () => {
      if (ref.current === holder) ref.current = null;
      holder.remove();
    };
  }, [ref]);
}
