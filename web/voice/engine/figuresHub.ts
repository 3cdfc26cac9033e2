import type {
  ConnectionFigures,
  FiguresFeed,
} from "../../core/signedIn/features";
import { ChangeFeed } from "./changeFeed";

const NONE: ConnectionFigures = Object.freeze({});

interface FigureSource {
  of(identity: string): ConnectionFigures;
  ownIdentity(): string | null;
}

/**
 * The participants' connection figures as a feed. A reading gives the object it gave before
 * while the figures hold, so a subscriber renders only when one of its own moved.
 */
export class FiguresHub extends ChangeFeed implements FiguresFeed {
  private readonly kept = new Map<
    string,
    { key: string; figures: ConnectionFigures }
  >();

  constructor(private readonly source: FigureSource) {
    super();
  }

  of = (identity: string): ConnectionFigures => {
    const figures = this.source.of(identity);
    const key = JSON.stringify(figures);
    const kept = this.kept.get(identity);
    if (kept?.key === key) return kept.figures;
    this.kept.set(identity, { key, figures });
    return figures;
  };

  own = (): ConnectionFigures => {
    const identity = this.source.ownIdentity();
    return identity === null ? NONE : this.of(identity);
  };

  /** The room is over: its people's figures are not kept. */
  forget() {
    this.kept.clear();
    this.changed();
  }
}
