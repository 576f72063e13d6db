-- note: a table with foreign keys written in the column and as table constraints, NOT FOR REPLICATION and NO ACTION, a unique key and a check; dropped first so a second call works.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS cons_child, cons_parent;
-- fixture: CREATE TABLE cons_parent (id INT PRIMARY KEY, code CHAR(2) UNIQUE);
-- fixture: INSERT INTO cons_parent VALUES (1, 'aa'), (2, 'bb');
-- call: SET client_min_messages = warning;
-- call: CALL cons_foreign_keys(0);
-- call: CALL cons_foreign_keys(0);
-- result: 2
-- result: 2
CREATE PROCEDURE cons_foreign_keys @n INT OUTPUT AS
BEGIN
  DROP TABLE IF EXISTS cons_child
  CREATE TABLE cons_child (
    id INT PRIMARY KEY NONCLUSTERED,
    parent_id INT NOT NULL REFERENCES dbo.cons_parent (id) ON DELETE CASCADE NOT FOR REPLICATION,
    code CHAR(2) NULL,
    amount DECIMAL(10, 2) NOT NULL DEFAULT 0 CHECK NOT FOR REPLICATION (amount >= 0),
    CONSTRAINT UQ_Child UNIQUE NONCLUSTERED (parent_id, code DESC),
    CONSTRAINT FK_Child_code FOREIGN KEY (code) REFERENCES cons_parent (code) ON DELETE NO ACTION ON UPDATE NO ACTION
  )
  INSERT INTO cons_child (id, parent_id, code) VALUES (1, 1, 'aa')
  INSERT INTO cons_child (id, parent_id, code, amount) VALUES (2, 2, NULL, 5)
  SELECT @n = COUNT(*) FROM cons_child
END
