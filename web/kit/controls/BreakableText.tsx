import { Fragment } from "react";

const BREAK_AFTER = /([_\-./])/;

// Long handles and file-like names have no spaces; offer a break after their
// separators so they wrap there instead of overflowing.
export function BreakableText({ text }: { text: string }) {
  if (!BREAK_AFTER.test(text)) return <>{text}</>;
  const parts = text.split(BREAK_AFTER);
  return (
    <>
      {parts.map((part, index) =>
        index % 2 === 1 ? (
          <Fragment key={index}>
            {part}
            <wbr />
          </Fragment>
        ) : (
          part
        ),
      )}
    </>
  );
}
