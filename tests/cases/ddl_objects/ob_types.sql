-- note: a script: schema, CREATE TYPE FROM, sp_addtype, a rule bound by sp_bindrule, a sequence
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS ob_orders; DROP DOMAIN IF EXISTS ob_ssn; DROP DOMAIN IF EXISTS ob_code; DROP SEQUENCE IF EXISTS ob_seq; DROP SCHEMA IF EXISTS ob_s CASCADE;
-- call: INSERT INTO ob_orders (id, qty, ssn, code) VALUES (nextval('ob_seq'), 2, '123-45-6789', 'ab');
-- call: INSERT INTO ob_orders (id, qty, ssn, code) VALUES (nextval('ob_seq'), 3, '123-45-6780', 'cd');
-- call: SELECT id, qty FROM ob_orders ORDER BY id;
-- result: 10|2
-- result: 15|3
CREATE SCHEMA ob_s
GO
CREATE TYPE ob_ssn FROM varchar(11) NOT NULL
GO
EXEC sp_addtype ob_code, 'char(2)', 'NULL'
GO
CREATE RULE r_ob_pos AS @v > 0 AND @v <> 99
GO
CREATE SEQUENCE dbo.ob_seq AS INT START WITH 10 INCREMENT BY 5 NO CACHE
GO
CREATE TABLE ob_orders (id INT, qty INT, ssn ob_ssn, code ob_code);
EXEC sp_bindrule r_ob_pos, 'dbo.ob_orders.qty'
GO
