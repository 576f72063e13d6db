-- note: the trigger that ad_drop_trigger drops: on INSERT and UPDATE, reading inserted, it becomes one trigger per event.
-- fixture: SET client_min_messages = warning; CREATE SCHEMA IF NOT EXISTS ad_app; DROP TABLE IF EXISTS ad_app.dt_cities, ad_app.dt_log CASCADE;
-- fixture: CREATE TABLE ad_app.dt_cities (id INT, name VARCHAR(10)); CREATE TABLE ad_app.dt_log (id INT);
-- call: INSERT INTO ad_app.dt_cities VALUES (1, 'a'); UPDATE ad_app.dt_cities SET name = 'b';
-- call: SELECT string_agg(id::text, ',') FROM ad_app.dt_log;
-- result: 1,1
CREATE TRIGGER [ad_app].[TR_dt_cities_modify] ON [ad_app].[dt_cities] AFTER INSERT, UPDATE AS
BEGIN
  INSERT INTO ad_app.dt_log (id) SELECT id FROM inserted
END
GO
