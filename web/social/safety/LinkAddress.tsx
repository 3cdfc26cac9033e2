import { splitAroundHost, type MessageLink } from "../../kit";

/** The whole address with the host in bold: where the link really goes. */
export function LinkAddress({ link }: { link: MessageLink }) {
  const { before, host, after } = splitAroundHost(link.url, link.host);
  return (
    <p className="link-url">
      {before}
      <b>{host}</b>
      {after}
    </p>
  );
}
