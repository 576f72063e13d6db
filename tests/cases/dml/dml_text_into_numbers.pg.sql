CREATE TABLE dml_tn_stage (id VARCHAR(10), qty VARCHAR(10));
CREATE TABLE dml_tn_fact (id INT, qty INT);
CREATE OR REPLACE PROCEDURE dml_text_into_numbers ( vs VARCHAR(10), INOUT vout VARCHAR(100) DEFAULT NULL) AS $$
BEGIN
  vs := CAST(vs AS VARCHAR(10));
  vout := CAST(vout AS VARCHAR(100));
  INSERT INTO dml_tn_fact (id, qty) SELECT CAST(id AS INT), CAST(qty AS INT) FROM dml_tn_stage;
  UPDATE dml_tn_fact SET qty = CAST(vs AS INT) WHERE id = 2;
  SELECT CAST(COUNT(*) AS VARCHAR(10)) || '|' || CAST(SUM(qty) AS VARCHAR(10)) INTO vout FROM dml_tn_fact WHERE CAST(qty AS text) LIKE '1%';
END;
$$ LANGUAGE plpgsql;
