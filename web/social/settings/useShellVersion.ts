import { useEffect, useState } from "react";
import {
  appVersion,
  updateChannel,
  type UpdateChannel,
} from "../../core/bridge";

/** The shell's version and where its updates come from; null until the shell answers. */
export function useShellVersion() {
  const [version, setVersion] = useState<string | null>(null);
  const [channel, setChannel] = useState<UpdateChannel | null>(null);
  useEffect(() => {
    let live = true;
    appVersion().then(
      (value) => live && setVersion(value),
      () => undefined,
    );
    updateChannel().then((value) => live && setChannel(value));
    return () => {
      live = false;
    };
  }, []);
  return { version, channel };
}
