CREATE OR REPLACE PROCEDURE cons_column_keys ( INOUT vn INT) AS $$
BEGIN
  DROP TABLE IF EXISTS "#edges";
  DROP SEQUENCE IF EXISTS "#edges_seq";
  CREATE TEMPORARY SEQUENCE "#edges_seq" START WITH 0 INCREMENT BY 1 MINVALUE 0;

  CREATE TEMPORARY TABLE "#edges" (
    FromNode INT,
    ToNode INT, PRIMARY KEY (FromNode, ToNode),
    Label VARCHAR(10),
    Seq INT DEFAULT NEXTVAL ('"#edges_seq"') NOT NULL UNIQUE
  );
  INSERT INTO "#edges" (FromNode, ToNode, Label) VALUES (1, 2, 'a'), (2, 3, 'b');
  BEGIN
    INSERT INTO "#edges" (FromNode, ToNode, Label) VALUES (1, 2, 'c');
  EXCEPTION WHEN OTHERS THEN
    vn := 1;
  END;
  SELECT vn + SUM(Seq) + COUNT(*) - 1 INTO vn FROM "#edges";
  DROP TABLE IF EXISTS "#edges";
END;
$$ LANGUAGE plpgsql;
