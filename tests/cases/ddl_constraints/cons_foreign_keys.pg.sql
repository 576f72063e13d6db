CREATE OR REPLACE PROCEDURE cons_foreign_keys ( INOUT vn INT DEFAULT NULL) AS $$
BEGIN
  DROP TABLE IF EXISTS cons_child;
  CREATE TABLE cons_child (
    id INT PRIMARY KEY,
    parent_id INT NOT NULL REFERENCES cons_parent (id) ON DELETE CASCADE,
    code CHAR(2) NULL,
    amount DECIMAL(10, 2) NOT NULL DEFAULT 0 CHECK (amount >= 0),
    CONSTRAINT UQ_Child UNIQUE (parent_id, code),
    CONSTRAINT FK_Child_code FOREIGN KEY (code) REFERENCES cons_parent (code) ON DELETE NO ACTION ON UPDATE NO ACTION
  );
  INSERT INTO cons_child (id, parent_id, code) VALUES (1, 1, 'aa');
  INSERT INTO cons_child (id, parent_id, code, amount) VALUES (2, 2, NULL, 5);
  SELECT COUNT(*) INTO vn FROM cons_child;
END;
$$ LANGUAGE plpgsql;
