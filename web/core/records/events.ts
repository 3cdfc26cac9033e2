// Owned by the events subsystem, which gives them their fields; until then only the id is relied on.
interface Identified {
  id: string;
  [field: string]: unknown;
}

export type Event = Identified;
export type Poll = Identified;
export type Call = Identified;
export type ReadyCheck = Identified;
