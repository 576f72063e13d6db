CREATE TYPE ty_dtt_items AS (id INT /* NOT NULL PRIMARY KEY */, name VARCHAR(20) /* NULL */, flag BOOLEAN);
 
CREATE OR REPLACE PROCEDURE ty_declare_table_type ( vmin INT, INOUT vsummary VARCHAR(30) DEFAULT NULL) AS $$
BEGIN
  vsummary := CAST(vsummary AS VARCHAR(30));
  DROP TABLE IF EXISTS "ty_declare_table_type@items";
  CREATE TEMPORARY TABLE "ty_declare_table_type@items" OF ty_dtt_items;
  DROP TABLE IF EXISTS "ty_declare_table_type@picked";
  CREATE TEMPORARY TABLE "ty_declare_table_type@picked" OF ty_dtt_items;
  INSERT INTO "ty_declare_table_type@items" (id, name, flag) VALUES (1, 'one', TRUE), (2, 'two', FALSE), (5, 'five', TRUE);
  INSERT INTO "ty_declare_table_type@picked" (id, name, flag) SELECT id, name, flag FROM "ty_declare_table_type@items" WHERE id >= vmin;
  SELECT CAST(CAST(COUNT(*) AS VARCHAR(10)) || '|' || CAST(SUM(p.id) AS VARCHAR(10)) || '|'
    || CAST(SUM(CASE WHEN p.flag = 1 THEN 1 ELSE 0 END) AS VARCHAR(10)) AS VARCHAR(30)) INTO vsummary
  FROM "ty_declare_table_type@picked" p JOIN "ty_declare_table_type@items" i ON i.id = p.id;
END;
$$ LANGUAGE plpgsql;
