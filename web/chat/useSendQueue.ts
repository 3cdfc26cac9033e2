import { useCallback, useRef, useState } from "react";

/**
 * Sends one after another, so messages go out in the order typed even when an answer is
 * slow. A failed text goes to onFail; busy holds while anything is queued.
 */
export function useSendQueue() {
  const chain = useRef<Promise<void>>(Promise.resolve());
  const pending = useRef(0);
  const [busy, setBusy] = useState(false);

  const enqueue = useCallback(
    (
      text: string,
      send: (text: string) => Promise<unknown>,
      onFail: (text: string) => void,
    ) => {
      pending.current += 1;
      setBusy(true);
      chain.current = chain.current
        .then(() => send(text))
        .then(
          () => undefined,
          () => onFail(text),
        )
        .finally(() => {
          pending.current -= 1;
          if (pending.current === 0) setBusy(false);
        });
    },
    [],
  );

  return { enqueue, busy };
}
