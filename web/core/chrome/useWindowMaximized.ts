import { useEffect, useState } from "react";
import {
  isDesktop,
  isWindowMaximized,
  onWindowResized,
  removalOf,
} from "../bridge";

/** Follows the window's state however it changed: our buttons, the system, a double press. */
export function useWindowMaximized(): boolean {
  const [maximized, setMaximized] = useState(false);
  useEffect(() => {
    if (!isDesktop) return;
    let live = true;
    const read = () => {
      void isWindowMaximized().then((value) => {
        if (live) setMaximized(value);
      });
    };
    read();
    const stop = removalOf(onWindowResized(read));
    return () => {
      live = false;
      stop();
    };
  }, []);
  return maximized;
}
