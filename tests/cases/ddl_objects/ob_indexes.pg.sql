CREATE TABLE ob_items (id INT NOT NULL, code VARCHAR(10), qty INT, note VARCHAR(50));
CREATE TABLE "O'Brien" (a INT);
CREATE UNIQUE INDEX ix_ob_items_id ON ob_items (id);
 
CREATE INDEX ix_ob_items_code ON ob_items (code DESC) INCLUDE (qty, note) WHERE qty > 0;
 
CREATE INDEX ix_ob_items_qty ON ob_items (qty ASC);
 
CREATE INDEX ix_obrien ON "O'Brien" (a);
 
CREATE VIEW ob_items_v AS SELECT id, COALESCE(code, 'none') AS code FROM ob_items;
 
